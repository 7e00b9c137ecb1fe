#pragma once
// Announces the event song just won and lets the player play it (a life, as any song started
// from the home screen). Opened by the popup factory as "UnlockEventSong" when a claim of the
// music event wins the song.

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class UnlockEventSong : public PopupUI {
public:
    UnlockEventSong();
    UnlockEventSong(const UnlockEventSong&) = default;

    engine::Ref<engine::gui::Text> txtSongName, txtSongNameShadow, txtSongAuthor;
    engine::Ref<engine::gui::Button> btnPlay, btnCloseSub;

    void Init();
    void BtnPlay_Click();
    void BtnCloseSub_Click();

    static void RegisterPrefab();
};
