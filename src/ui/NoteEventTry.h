#pragma once
// Shown when a trial run of the event song ends: the song's name and artist over its event
// background, a button to join the event (opens NoteEventUI) and one to buy the song, which
// completes no purchase. Closing it in the game scene goes home. Opened by the popup factory
// as "NoteEventTry".

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class NoteEventTry : public PopupUI {
public:
    NoteEventTry();
    NoteEventTry(const NoteEventTry&) = default;

    static inline engine::Ref<NoteEventTry> instance;

    engine::Ref<engine::gui::Text> txtSongName, txtSongNameShadow, txtSongAuthor;
    engine::Ref<engine::gui::Button> btnJoinEvent, btnUnlock, btnCloseSub;
    std::string iap;

    void Init();
    void BtnJoinEvent_Click();
    void BtnUnlock_Click();
    void BtnCloseSub_Click();

    static void RegisterPrefab();

private:
    engine::Routine DimIn();
};
