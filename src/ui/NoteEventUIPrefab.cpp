// The music event popup's template on the 1080x1920 canvas. Its panel is 860 wide so that the
// narrowest phone (886 canvas units across) keeps the close button on the screen.
#include "data/LocalizedText.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "ui/NoteEventUI.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

using engine::GameObject;
using namespace run_layout;
using ui_parts::PassTouches;

namespace {

// The track, the fill and the row of steps all take this width, so the markers stay aligned with
// the bar when it changes.
constexpr float kBarWidth = 680;
constexpr engine::Color kBackdrop{0, 0, 0, 0.75f};
constexpr engine::Color kEventPurple{0.55f, 0.19f, 0.91f, 1};

void BuildStep(GameObject& steps, int k) {
    auto& step = UIBuild::Rect(steps, std::to_string(k + 1), {180, 320});
    step.SetLocalPosition({-kBarWidth / 2 + kBarWidth / 3 * static_cast<float>(k + 1), 0, 0});
    GameObject& s = step.gameObject();
    auto& pin = PanelAt(s, "Pin", {0, 0}, {64, 64}, engine::Color::White(), "loading_pin");
    PassTouches(pin);
    auto& gift = UIBuild::Rect(s, "Gift", {150, 150});
    gift.SetLocalPosition({0, 110, 0});
    GameObject& g = gift.gameObject();
    auto& border = PanelAt(g, "Border", {0, 0}, {160, 160}, {1, 1, 1, 0.35f}, "panel_soft");
    PassTouches(border);
    auto& highlight = PanelAt(g, "Highlight", {0, 0}, {190, 190}, kGold, "star_end_win");
    PassTouches(highlight);
    PassTouches(PanelAt(g, "Box", {0, 0}, {130, 130}, engine::Color::White(), "event_gift"));
    PassTouches(PanelAt(g, "Finish", {0, 0}, {100, 100}, engine::Color::White(), "icon_check"));
    LabelAt(s, "Notes", {0, -90}, {180, 60}, 44, "0");
}

void BuildProgress(GameObject& w) {
    auto& progress = UIBuild::Rect(w, "Progress", {820, 620});
    progress.SetLocalPosition({0, 170, 0});
    GameObject& p = progress.gameObject();
    LabelAt(p, "SongName", {0, 250}, {800, 90}, 64);
    LabelAt(p, "SongAuthor", {0, 170}, {800, 64}, 44).color = kSoft;
    LabelAt(p, "SongName1", {0, 220}, {800, 90}, 64);
    auto& track = PanelAt(p, "Track", {0, -60}, {kBarWidth, 44}, {1, 1, 1, 0.25f}, "loading_bg");
    track.type = engine::gui::Image::Type::Sliced;
    PassTouches(track);
    auto& fill = PanelAt(p, "Fill", {0, -60}, {kBarWidth, 44}, kEventPurple, "event_fill");
    fill.type = engine::gui::Image::Type::Filled;
    fill.fillMethod = engine::gui::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    PassTouches(fill);
    auto& steps = UIBuild::Rect(p, "Step", {kBarWidth, 320});
    steps.SetLocalPosition({0, -60, 0});
    for (int k = 0; k < 3; ++k) BuildStep(steps.gameObject(), k);
}

}  // namespace

void NoteEventUI::RegisterPrefab() {
    if (engine::Resources::HasPrefab(UISupport::kPopupFolder + UISupport::POPUP_NOTE_EVENT_UI)) return;
    UISupport::RegisterPopup<NoteEventUI>(UISupport::POPUP_NOTE_EVENT_UI, [](GameObject& root) {
        UIBuild::PopupRoot(root);
        // The window is the dim backdrop: it takes every touch around the panel.
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = kBackdrop;
        GameObject& w = window.gameObject();
        auto& panel = PanelAt(w, "Panel", {0, 0}, {860, 1560}, UIBuild::kPanel, "bg_popup_note_event_normal");
        panel.type = engine::gui::Image::Type::Sliced;
        Localize(LabelAt(w, "Title", {0, 680}, {600, 110}, 72), "MUSIC_EVENT");
        ButtonAt(w, "0.BtnClose", {350, 690}, {120, 120}, "icon_close", "", engine::Color::White());
        auto& remain = UIBuild::Rect(w, "RemainTime", {600, 70});
        remain.SetLocalPosition({0, 570, 0});
        LabelAt(remain.gameObject(), "Time", {0, 0}, {600, 70}, 44).color = kGold;
        BuildProgress(w);
        LabelAt(w, "Status", {0, -250}, {800, 80}, 50);
        auto& congrats = LabelAt(w, "Congratulations", {0, -350}, {800, 90}, 60);
        Localize(congrats, "Congratulations");
        congrats.color = kGold;
        auto& description = LabelAt(w, "Description", {0, -450}, {800, 110}, 42);
        Localize(description, "NoteEventNothingEarn");
        ButtonAt(w, "BtnClaim", {0, -620}, {480, 160}, "btn_bg_3", "CLAIM", engine::Color::White());
        ButtonAt(w, "BtnDoubleRewards", {0, -620}, {480, 160}, "btn_bg_4", "DOUBLE_REWARD",
                 engine::Color::White())
            .gameObject()
            .SetActive(false);
        root.AddComponent<NoteEventUI>();
    });
}
