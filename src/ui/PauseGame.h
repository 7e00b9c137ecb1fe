#pragma once
// The back key's popup: in the game scene it holds the run (resume, or leave for home); on the
// home screen it is the quit dialog.

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "ui/PopupUI.h"

class PauseGame : public PopupUI {
public:
    PauseGame() = default;
    PauseGame(const PauseGame&) = default;

    static inline engine::Ref<PauseGame> instance;
    static constexpr const char* kName = "PauseGame";

    engine::Ref<engine::gui::Button> btnResume, btnExit;

    void Init();
    void BtnResume_Click();
    void BtnExit_Click();

    static void RegisterPrefab();

private:
    bool done_ = false;  // one of the two buttons was pressed: the popup is on its way out
};
