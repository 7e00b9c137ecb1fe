// The results window's template on the 1080x1920 canvas: song name and stars at the top, the
// score in the middle, gold and notes under it, the offer or unlock panel, and the button row
// that slides up from below the screen.
#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "ui/EndGame.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"

using engine::GameObject;
using engine::gui::RectTransform;
using namespace run_layout;

namespace {

// The offset is 980 units down from the top edge, just past the middle of the 1920-high canvas.
// Each counter gets this same spot, with no sideways offset of its own.
void Counter(GameObject& window, const char* name, engine::Color accent, const std::string& icon) {
    auto& panel = UIBuild::Panel(window, name, {300, 110}, {0, 0, 0, 0.35f});
    // With raycastTarget off, a decoration does not catch taps meant for something under it. The
    // same holds for the other images that switch it off.
    panel.raycastTarget = false;
    UIRectExtensions::SetAnchor(*panel.rectTransform(), AnchorPresets::TopCenter, 0, -980);
    PanelAt(panel.gameObject(), "Icon", {-95, 0}, {90, 90}, accent, icon).raycastTarget = false;
    LabelAt(panel.gameObject(), "Value", {45, 0}, {180, 100}, 64, "0");
}

// Children are named "0" to "2" from left to right, and each starts with the lost-star image. The
// middle star is larger and sits 35 units higher. Its half width of 120 and a neighbour's 100
// leave a gap of 50 between centres 270 apart.
void Stars(GameObject& window) {
    auto& row = UIBuild::Rect(window, "Stars", {900, 300});
    row.SetLocalPosition({0, 445, 0});
    const float xs[3] = {-270, 0, 270}, ys[3] = {-20, 15, -20}, sizes[3] = {200, 240, 200};
    for (int i = 0; i < 3; ++i) {
        auto& star = PanelAt(row.gameObject(), std::to_string(i), {xs[i], ys[i]}, {sizes[i], sizes[i]},
                             {1, 0.85f, 0.25f, 1}, "star_end_lose");
        star.raycastTarget = false;
        star.preserveAspect = true;
    }
}

// The name spans x from -360 to 160 and the level from 170 to 370, so they stay 10 units apart
// inside the 800-wide button. The slot is built at its parent's centre, so two slots under one
// parent start on top of each other.
void SongSlot(GameObject& parent, const char* name) {
    auto& slot = ButtonAt(parent, name, {0, 0}, {800, 170}, "btn_bg_2", "", {0.2f, 0.24f, 0.38f, 1});
    GameObject& go = slot.gameObject();
    LabelAt(go, "SongName", {-100, 0}, {520, 120}, 50).alignment = engine::render::TextAnchor::MiddleLeft;
    LabelAt(go, "Level", {270, 0}, {200, 100}, 42).color = kGold;
}

// Several alternatives are stacked in one area: the offer and the unlocked songs are both centred
// at y -400, the two headings both at -255. Only "Congratulation" starts hidden, so whatever shows
// the window has to choose what else is visible.
void OfferArea(GameObject& window) {
    // A soft frame behind the offer and the unlocked songs.
    auto& frame = UIBuild::Rect(window, "SongUnlock", {840, 440});
    frame.SetLocalPosition({0, -400, 0});
    PanelAt(frame.gameObject(), "BG", {0, 0}, {840, 440}, {1, 1, 1, 0.06f}).raycastTarget = false;
    auto& line = UIBuild::Rect(frame.gameObject(), "Line", {840, 440});
    // The lines lie on the frame's edges, half of its 440 height above and below the centre.
    PanelAt(line.gameObject(), "0", {0, 220}, {800, 4}, {1, 1, 1, 0.3f}).raycastTarget = false;
    PanelAt(line.gameObject(), "1", {0, -220}, {800, 4}, {1, 1, 1, 0.3f}).raycastTarget = false;

    LabelAt(window, "Description", {0, -255}, {820, 90}, 46);
    LabelAt(window, "Congratulation", {0, -255}, {820, 90}, 46).gameObject().SetActive(false);

    auto& offer = PanelAt(window, "NewSong", {0, -400}, {820, 170}, {0.2f, 0.24f, 0.38f, 1}, "btn_bg_2");
    offer.type = engine::gui::Image::Type::Sliced;
    // A found sprite is drawn in its own colours. Without one the dark tint stays, so the panel
    // can still be seen.
    if (offer.sprite) offer.color = engine::Color::White();
    LabelAt(offer.gameObject(), "Name", {-130, 0}, {500, 130}, 52).alignment =
        engine::render::TextAnchor::MiddleLeft;
    ButtonAt(offer.gameObject(), "BtnPlay", {265, 0}, {250, 130}, "btn_bg_3", "PLAY", kGreen);
    // Shares its place with "BtnPlay", so one of the two has to be hidden, as the unlock handlers
    // do with Show. Its caption is empty because the icon and "Value" carry the price.
    auto& unlock = ButtonAt(offer.gameObject(), "BtnUnlock", {265, 0}, {250, 130}, "btn_bg_0", "", kGold);
    PanelAt(unlock.gameObject(), "Icon", {-70, 0}, {70, 70}, engine::Color::White(), "icon_gold")
        .raycastTarget = false;
    LabelAt(unlock.gameObject(), "Value", {35, 0}, {150, 100}, 52, "0");

    auto& unlocked = UIBuild::Rect(window, "UnlockedSong", {820, 400});
    unlocked.SetLocalPosition({0, -400, 0});
    SongSlot(unlocked.gameObject(), "Song1");
    SongSlot(unlocked.gameObject(), "Song2");

    LabelAt(window, "TryPlayTitle", {0, -300}, {820, 100}, 60).color = kGold;
    LabelAt(window, "TryPlayDescription", {0, -430}, {800, 160}, 44);
}

// A round-cornered button with its icon over a short caption.
engine::gui::Button& IconButton(GameObject& row, const char* name, float x, float width, const char* sprite,
                                const char* icon, const char* key, engine::Color color) {
    // The caption below is 20 units narrower than the button, so a 200-wide button gets 180 for
    // its text.
    auto& b = ButtonAt(row, name, {x, 0}, {width, 220}, sprite, "", color);
    PanelAt(b.gameObject(), "Icon", {0, 28}, {110, 110}, engine::Color::White(), icon).raycastTarget = false;
    Localize(LabelAt(b.gameObject(), "Text", {0, -70}, {width - 20, 60}, 40), key);
    return b;
}

// "BtnReplay" and "BtnReplayAds" fill the same middle place, so they are meant to be shown one at
// a time. The side buttons end 50 units short of the middle one, and the three places together
// take 800 of the row's 820.
void ButtonRow(GameObject& window) {
    auto& row = UIBuild::Rect(window, "Buttons", {820, 260});
    // The canvas ends at y -960. The row is 260 high, so its top lies at -1170, and even
    // "BtnBuySong", raised by 240, reaches only -995. Nothing shows until the row is moved up.
    row.SetLocalPosition({0, -1300, 0});
    GameObject& r = row.gameObject();
    const engine::Color purple{0.55f, 0.35f, 0.95f, 1};
    IconButton(r, "BtnHome", -300, 200, "btn_bg_7", "icon_home", "HOME", purple);
    IconButton(r, "BtnReplay", 0, 300, "btn_bg_3", "icon_replay", "REPLAY", kGreen);
    IconButton(r, "BtnReplayAds", 0, 300, "btn_bg_5", "icon_video", "REPLAY", kVideo);
    IconButton(r, "BtnShare", 300, 200, "btn_bg_7", "icon_share", "SHARE", purple);
    ButtonAt(r, "BtnBuySong", {0, 240}, {460, 130}, "btn_bg_6", "BUY_NOW", kGold);
}

}  // namespace

// A second call returns at once, so the template is registered once however often this is asked
// for.
void EndGame::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& rt = static_cast<RectTransform&>(root.transform());
        UIRectExtensions::SetAnchor(rt, AnchorPresets::StretchAll);
        // With stretched anchors sizeDelta is the difference from the parent's size, so zero fills
        // the parent exactly.
        rt.sizeDelta = {0, 0};
        auto& window = UIBuild::Stretch(root, "Window");
        GameObject& w = window.gameObject();
        auto& bg = UIBuild::Panel(w, "Background", {0, 0}, {0.09f, 0.1f, 0.2f, 0.96f});
        UIRectExtensions::SetAnchor(*bg.rectTransform(), AnchorPresets::StretchAll);
        bg.rectTransform()->sizeDelta = {0, 0};

        // The header bar covers the top 260 units.
        LabelAt(w, "SongName", {0, 640}, {840, 100}, 60);
        Stars(w);
        LabelAt(w, "TotalScore", {0, 235}, {840, 180}, 150, "0");
        LabelAt(w, "BestScore", {0, 95}, {820, 80}, 48).color = kSoft;
        // Sits on the same spot as "BestScore" and covers the middle of it while both are shown.
        auto& record =
            PanelAt(w, "NewRecord", {0, 95}, {460, 96}, {0.98f, 0.3f, 0.45f, 1}, "label_new_record");
        record.raycastTarget = false;
        Localize(UIBuild::Label(record.gameObject(), "Text", {440, 90}, 50), "NEW_RECORD");
        Counter(w, "Gold", kGold, "icon_gold");
        Counter(w, "Note", {0.75f, 0.5f, 1, 1}, "icon_note");
        OfferArea(w);
        ButtonRow(w);

        // Added after all the children, so the whole tree is there when the component joins the
        // root.
        auto& endGame = root.AddComponent<EndGame>();
        endGame.windowAnimation = WAnimation::MOVE;
        endGame.windowStartPos = WStartPos::TOP;
        endGame.moveTime = 0.3f;
    });
}
