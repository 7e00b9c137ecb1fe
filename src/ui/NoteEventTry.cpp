/*
 * Builds and runs the popup that offers the music event after a trial run. RegisterPrefab lays out
 * a template whose object names are the ones Init and NoteEventUI::DressSongPopup look up, so a
 * renamed widget has to change in both places. Init fills in the song, wires the buttons and
 * starts two animations side by side: the popup's own entrance and the backdrop's dimming. From
 * there the player either moves on to the event popup or closes this one.
 */
#include "ui/NoteEventTry.h"

#include "data/GSetting.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/GameController.h"
#include "ui/NoteEventUI.h"
#include "ui/RunScreenLayout.h"
#include "ui/RunScreenSupport.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::GameObject;
using namespace run_screens;

namespace {
constexpr float kDimAlpha = 0.9f;
constexpr float kLeaveTime = 0.2f;
}  // namespace

// moveTime is also the length of the backdrop's fade in DimIn, until a click handler shortens it.
NoteEventTry::NoteEventTry() {
    animate = PopUpAnimate::FADEIN;
    hasBtnClose = false;  // its close button has its own handler
    destroyOnClose = true;
    moveTime = 0.3f;
}

void NoteEventTry::Init() {
    SettingWindow();
    // The first copy keeps the shared reference while it lives; a later one doesn't replace it.
    if (!instance) instance = this;
    // Without a window the method ends before ShowPopup and DimIn, so god mode isn't cleared
    // either.
    if (!window) return;
    engine::Transform& w = *window;
    // The black backdrop dims in on its own.
    if (auto song = NoteEventUI::DressSongPopup(*this, txtSongName, txtSongNameShadow, txtSongAuthor))
        iap = song->iap;
    btnJoinEvent = ButtonAt(w, "BtnJoinEvent");
    btnUnlock = ButtonAt(w, "BtnUnlock");
    btnCloseSub = ButtonAt(w, "0.BtnClose");
    if (btnJoinEvent) btnJoinEvent->onClick.AddListener([this] { BtnJoinEvent_Click(); });
    if (btnUnlock) btnUnlock->onClick.AddListener([this] { BtnUnlock_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    // DressSongPopup has already taken the backdrop out of the popup's fade list, so the entrance
    // and DimIn don't both drive its alpha.
    ShowPopup();
    StartCoroutine(DimIn());
}

engine::Routine NoteEventTry::DimIn() {
    engine::Routine dim = Fade(background, 0, kDimAlpha, moveTime);
    // Waiting here keeps god mode on for the whole fade; it is cleared only once the backdrop is
    // fully dimmed.
    co_await std::move(dim);
    // The trial's end made the ball unkillable while this popup came up.
    if (GameController::Instance) GSetting::IsGodMode = false;
}

void NoteEventTry::BtnJoinEvent_Click() {
    // The shorter time has to be set before Close so that it is in place when closing starts.
    moveTime = kLeaveTime;
    Close();
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_NOTE_EVENT_UI, 0);
}

void NoteEventTry::BtnUnlock_Click() {
    // The event song has no store here: the product is only named.
    engine::Log(iap);
}

void NoteEventTry::BtnCloseSub_Click() {
    moveTime = kLeaveTime;
    Close();
    if (GameController::Instance) LoadLevel(UISupport::SCENE_HOME);
}

void NoteEventTry::RegisterPrefab() {
    if (engine::Resources::HasPrefab(UISupport::kPopupFolder + UISupport::POPUP_NOTE_EVENT_TRY)) return;
    UISupport::RegisterPopup<NoteEventTry>(UISupport::POPUP_NOTE_EVENT_TRY, [](GameObject& root) {
        using namespace run_layout;
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0};
        GameObject& w = window.gameObject();
        auto& back =
            PanelAt(w, "Background", {0, 0}, {860, 1200}, UIBuild::kPanel, "bg_popup_note_event_normal");
        back.type = engine::gui::Image::Type::Sliced;
        ButtonAt(w, "0.BtnClose", {350, 530}, {120, 120}, "icon_close", "", engine::Color::White());
        Localize(LabelAt(w, "Title", {0, 500}, {560, 100}, 64), "MUSIC_EVENT");
        PanelAt(w, "Icon", {0, 320}, {200, 200}, engine::Color::White(), "icon_note_event").raycastTarget =
            false;
        // The shadow is created before the name so that it lies behind it, 4 units to the right
        // and 4 lower.
        LabelAt(w, "SongNameShadow", {4, 146}, {800, 100}, 72).color = {0, 0, 0, 0.45f};
        LabelAt(w, "SongName", {0, 150}, {800, 100}, 72);
        LabelAt(w, "SongAuthor", {0, 60}, {800, 70}, 44).color = kSoft;
        Localize(LabelAt(w, "Description", {0, -80}, {780, 130}, 44), "NoteEventNothingEarn");
        ButtonAt(w, "BtnJoinEvent", {0, -260}, {520, 160}, "btn_bg_3", "JOIN_EVENT", engine::Color::White());
        ButtonAt(w, "BtnUnlock", {0, -450}, {520, 150}, "btn_bg_1", "UNLOCK", engine::Color::White());
        root.AddComponent<NoteEventTry>();
    });
}
