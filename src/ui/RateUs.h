#pragma once

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

// Asks for a store rating after enough plays and a good score, at most twice.
class RateUs : public PopupUI {
public:
    static inline engine::Ref<RateUs> instance;
    static constexpr const char* kRateLaterKey = "RateLater";
    engine::Ref<engine::gui::Button> btnRateNow, btnRateLater, btnDontAsk;
    engine::Ref<engine::gui::Text> lbMessage;

    static void CheckAndOpenRate();
    void Init();
    void Rate();
    void RateLater();
    void DontAsk();
    void Open_RateUs();
    static std::string GetAppUrl();

    static void RegisterPrefab();

private:
    void Leave();  // every exit shows the header again
};
