/*
 * Builds the popup that presents a won event song, and handles its two buttons. RegisterPrefab
 * stores a template whose child names Init later uses to find the parts and attach the clicks.
 * Init also turns on the snow effect, and both ways out turn it off before closing. Playing
 * depends on where the popup stands: at home the song starts directly, during a run the home scene
 * is loaded.
 */
#include "ui/UnlockEventSong.h"

#include "data/GSetting.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/FlatEffect.h"
#include "run/GameController.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/NoteEventUI.h"
#include "ui/RunScreenLayout.h"
#include "ui/RunScreenSupport.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

using engine::GameObject;
using namespace run_screens;

namespace {
void ShowCelebration(bool on) {
    // SnowDrop may give no object; the popup then works without the effect.
    if (engine::GameObject* snow = FlatEffect::SnowDrop()) snow->SetActive(on);
}
}  // namespace

UnlockEventSong::UnlockEventSong() {
    animate = PopUpAnimate::FADEIN;
    hasBtnClose = false;  // its close button has its own handler
    // The popup is not kept for reuse, so each opening starts from a new copy of the template.
    destroyOnClose = true;
    moveTime = 0.3f;
}

void UnlockEventSong::Init() {
    SettingWindow();
    // Without a window there are no buttons to wire, so Init ends before the snow or the popup is
    // shown.
    if (!window) return;
    engine::Transform& w = *window;
    NoteEventUI::DressSongPopup(*this, txtSongName, txtSongNameShadow, txtSongAuthor);
    btnPlay = ButtonAt(w, "BtnPlay");
    btnCloseSub = ButtonAt(w, "0.BtnClose");
    // The listeners hold a bare this, so the buttons must not outlive the popup; they are children
    // of its own window.
    if (btnPlay) btnPlay->onClick.AddListener([this] { BtnPlay_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    ShowCelebration(true);
    ShowPopup();
}

void UnlockEventSong::BtnPlay_Click() {
    SoundManager::Play(SoundKey::CLICK);
    // Asked once, before PlaySong can start leaving the home screen, so the later test still tells
    // where the click was made.
    const bool home = HomeController::Present();
    if (home && HomeController::Instance)
        HomeController::Instance->PlaySong(GSetting::NoteEventUnlockSong, true);
    // The event window, if open, closes along with this popup.
    if (NoteEventUI::instance) NoteEventUI::instance->Close();
    // Won during a trial run: the song is played from the home screen's list.
    if (!home && GameController::Instance) LoadLevel(UISupport::SCENE_HOME);
    ShowCelebration(false);
    Close();
}

void UnlockEventSong::BtnCloseSub_Click() {
    ShowCelebration(false);
    Close();
}

void UnlockEventSong::RegisterPrefab() {
    // Makes repeated calls harmless, which UISupport::RegisterPrefabs relies on.
    if (engine::Resources::HasPrefab(UISupport::kPopupFolder + UISupport::POPUP_UNLOCK_EVENT_SONG)) return;
    UISupport::RegisterPopup<UnlockEventSong>(UISupport::POPUP_UNLOCK_EVENT_SONG, [](GameObject& root) {
        using namespace run_layout;
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0.8f};
        GameObject& w = window.gameObject();
        auto& back =
            PanelAt(w, "Background", {0, 0}, {860, 1080}, UIBuild::kPanel, "bg_popup_note_event_normal");
        back.type = engine::gui::Image::Type::Sliced;
        // Here ButtonAt creates the button, while in Init a shorter form finds it by the same
        // name.
        ButtonAt(w, "0.BtnClose", {350, 470}, {120, 120}, "icon_close", "", engine::Color::White());
        auto& title = LabelAt(w, "Title", {0, 420}, {560, 100}, 64);
        Localize(title, "Congratulations");
        title.color = kGold;
        Localize(LabelAt(w, "Message", {0, 310}, {780, 80}, 48), "EndGameUnlockedSong");
        PanelAt(w, "Icon", {0, 130}, {220, 220}, engine::Color::White(), "icon_earn_song").raycastTarget =
            false;
        // Created before the name so that it is drawn behind it, 4 units to the right and 4 down.
        LabelAt(w, "SongNameShadow", {4, -56}, {800, 100}, 72).color = {0, 0, 0, 0.45f};
        LabelAt(w, "SongName", {0, -52}, {800, 100}, 72);
        LabelAt(w, "SongAuthor", {0, -140}, {800, 70}, 44).color = kSoft;
        ButtonAt(w, "BtnPlay", {0, -360}, {520, 160}, "btn_bg_3", "PLAY", engine::Color::White());
        root.AddComponent<UnlockEventSong>();
    });
}
