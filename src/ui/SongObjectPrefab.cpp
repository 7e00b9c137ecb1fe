// The song row template: a 1000 x 270 card on the 1080-wide canvas (rows sit 290 apart), the
// song picture at its left, texts beside it, the one offered button on the right.
// Game logic finds every part by name; the numbers here are only the look.

#include "data/LocalizedText.h"
#include "engine/assets/Resources.h"
#include "engine/gui/Text.h"
#include "ui/HomeStyle.h"
#include "ui/SongObject.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::gui::Image;
using engine::gui::Text;
using ui_parts::PassTouches;
using ui_parts::PlaceAt;

namespace {

// Children are placed from the card's centre, so x runs from -500 to 500 and y from -135 to 135.
constexpr Vector2 kRowSize{1000, 270};
// White as a tint leaves a sprite's own colours unchanged.
constexpr Color kPlain{1, 1, 1, 1};
constexpr Color kCard{0.16f, 0.19f, 0.33f, 1};
constexpr Color kPlay{0.25f, 0.78f, 0.42f, 1};
constexpr Color kOrange{0.98f, 0.62f, 0.16f, 1};
constexpr Color kVideo{0.55f, 0.36f, 0.92f, 1};
constexpr Color kRank{0.2f, 0.55f, 0.85f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kBadge{0.93f, 0.3f, 0.45f, 1};

// Song names and scores run past their box rather than wrap.
Text& OneLineLabel(GameObject& parent, const char* name, Vector2 size, int fontSize, const char* text = "") {
    Text& t = ui_parts::LeftLabel(parent, name, size, fontSize, text);
    t.horizontalOverflow = engine::gui::HorizontalWrapMode::Overflow;
    return t;
}

// Pictures with a frame of their own stretch by their border; plain ones show a colour until
// the art is there.
Image& Framed(Image& img, Color standIn) {
    // Both tests matter: a sprite that has no pixels counts as missing art and gets the flat
    // colour.
    if (img.sprite && img.sprite->pixels) {
        // This overwrites the alpha as well. Parts that must stay see-through, such as the gift
        // overlays at 0.3, therefore come straight from Panel and skip this helper.
        img.color = kPlain;
        if (img.sprite->border.left > 0) img.type = Image::Type::Sliced;
    } else {
        img.color = standIn;
    }
    return img;
}

// A caption that is a language key follows the language; "" leaves the button bare.
engine::gui::Button& RowButton(GameObject& root, const char* name, Vector2 size, const char* sprite,
                               Color standIn, const char* captionKey, float x, float y) {
    // ButtonBox adds a child named "Text" only for a non-empty caption, so the lookup below is
    // tried only when there is a key.
    auto& b = UIBuild::ButtonBox(root, name, size, sprite, captionKey);
    if (auto* t = *captionKey ? b.transform().Find("Text") : nullptr) {
        auto& caption = *t->gameObject().GetComponent<Text>();
        // Long translations shrink onto one line inside the button's rounded edge.
        UIBuild::RectOf(caption.gameObject()).sizeDelta = {size.x - 40, size.y};
        caption.horizontalOverflow = engine::gui::HorizontalWrapMode::Overflow;
        // ButtonBox sets captions at size 50, which becomes the ceiling here. On a 240-wide button
        // the text box is 200 wide, and the font may shrink from 50 down to 28 to fit it.
        caption.resizeTextForBestFit = true;
        caption.resizeTextMaxSize = caption.fontSize;
        caption.resizeTextMinSize = 28;
        home_style::Localize(caption, captionKey);
    }
    Framed(*b.gameObject().GetComponent<Image>(), standIn);
    PlaceAt(b, x, y);
    return b;
}

// The text column starts just right of the picture. The picture covers x -475 to -275; SongName
// (400 wide at -50) and Level (280 wide at -110) both begin at -250. Keep that edge when changing
// a width, because the position is the box's centre.
void BuildSongTexts(GameObject& root) {
    PlaceAt(PassTouches(Framed(UIBuild::Panel(root, "Picture", {200, 200}, kCard, "song_0"), kCard)), -375,
            0);
    // Added after the picture because its box overlaps the picture's top left corner and has to be
    // drawn over it.
    PlaceAt(UIBuild::Label(root, "Id", {70, 60}, 40, "1"), -455, 90);
    PlaceAt(OneLineLabel(root, "SongName", {400, 80}, 52), -50, 55);
    Text& level = OneLineLabel(root, "Level", {280, 56}, 36);
    PlaceAt(level, -110, -20);
    auto& lt = level.gameObject().AddComponent<LocalizedText>();
    // The callback captures nothing and finds the Text on the owner it is handed. Capturing the
    // label above would tie a copied row to the template's label.
    lt.text = [](GameObject& owner, const std::string& text) {
        if (auto* t = owner.GetComponent<Text>()) t->text = text;
    };
    auto& stars = UIBuild::Rect(root, "Stars", {250, 70});
    PlaceAt(stars, -140, -60);
    // Children are named "0" to "2" and sit at x -80, -5 and 70 inside "Stars", 75 apart for
    // 64-wide pictures, which leaves gaps of 11.
    for (int i = 0; i < 3; ++i)
        PlaceAt(PassTouches(Framed(
                    UIBuild::Panel(stars.gameObject(), std::to_string(i), {64, 64}, kGold, "star_home_gray"),
                    kGold)),
                -80.0f + 75.0f * i, 0);
}

// BtnPlay, BtnUnlock, BtnUnlockAds and BtnUnlockNote share one size and the same spot at x 360.
// They cover each other, so the row's layout has to leave just one of them active.
void BuildSongButtons(GameObject& root) {
    RowButton(root, "BtnPlay", {240, 130}, "btn_bg_3", kPlay, "PLAY", 360, 0);
    // Spans x 33 to 233, which fits between the end of the Level box at 30 and the left edge of
    // BtnPlay at 240.
    RowButton(root, "BtnTry", {200, 120}, "btn_bg_0", kOrange, "TRY", 133, -55);
    auto& pay = RowButton(root, "BtnUnlock", {240, 130}, "btn_bg_0", kOrange, "", 360, 0);
    // Positions are now relative to the button. The icon covers x -100 to -30 and the price box
    // -30 to 100, so the two meet without overlapping; a longer price runs out to the right.
    PlaceAt(
        PassTouches(Framed(UIBuild::Panel(pay.gameObject(), "icon", {70, 70}, kGold, "icon_gold"), kGold)),
        -65, 0);
    PlaceAt(OneLineLabel(pay.gameObject(), "value", {130, 70}, 50, "0"), 35, 0);
    RowButton(root, "BtnUnlockAds", {240, 130}, "btn_bg_7", kVideo, "FREE", 360, 0);
    auto& rank = RowButton(root, "BtnRanking", {130, 120}, "btn_bg_4", kRank, "", 175, -45);
    UIBuild::Label(rank.gameObject(), "Value", {120, 60}, 34, "-");
    auto& login = RowButton(root, "BtnFacebookLogin", {320, 130}, "btn_bg_4", kRank, "", 300, 0);
    // The empty caption above made no "Text" child, so this one is added by hand. It does not go
    // through Localize in RowButton and starts as plain words.
    UIBuild::Label(login.gameObject(), "Text", {320, 130}, 50, "LOG IN");
    auto& reward = UIBuild::Rect(login.gameObject(), "Achievement", {120, 60});
    PlaceAt(reward, 0, -90);
    UIBuild::Label(reward.gameObject(), "Lb", {120, 60}, 36, "+5");
    auto& eventPrice = RowButton(root, "BtnUnlockNote", {240, 130}, "btn_bg_5", kBadge, "", 360, 0);
    UIBuild::Label(eventPrice.gameObject(), "value", {220, 70}, 44, "0");
}

void BuildBadges(GameObject& root) {
    PlaceAt(UIBuild::Label(root, "ComingSoon", {300, 100}, 40, "COMING SOON"), 330, 0);
    auto& challenge =
        PassTouches(Framed(UIBuild::Panel(root, "Challenge", {84, 84}, kBadge, "song_challenge"), kBadge));
    PlaceAt(challenge, -290, 95);
    // A second "Challenge" inside the first, so a lookup by name needs the path
    // "Challenge/Challenge" to reach it. It skips Framed, which would replace its zero alpha and
    // make it visible.
    PlaceAt(PassTouches(UIBuild::Panel(challenge.gameObject(), "Challenge", {150, 44}, {1, 1, 1, 0})), 0,
            -60);
    auto& unlockBy = UIBuild::Rect(root, "ObjUnlockBySong", {440, 110});
    PlaceAt(unlockBy, 270, 55);
    PlaceAt(UIBuild::Label(unlockBy.gameObject(), "Require", {440, 50}, 34, "REQUIRE"), 0, 25);
    PlaceAt(UIBuild::Label(unlockBy.gameObject(), "Song", {440, 50}, 32), 0, -25);
    auto& eventBadge =
        PassTouches(Framed(UIBuild::Panel(root, "NoteEvent", {120, 48}, kBadge, "label_hot"), kBadge));
    PlaceAt(eventBadge, -375, -100);
    UIBuild::Label(eventBadge.gameObject(), "Text", {120, 48}, 28, "EVENT");
    PlaceAt(PassTouches(Framed(UIBuild::Panel(root, "ObjNoteEventId", {60, 60}, kGold, "icon_note"), kGold)),
            -290, -95);
    auto& label =
        PassTouches(Framed(UIBuild::Panel(root, "ObjLabel", {140, 56}, kBadge, "label_hot"), kBadge));
    PlaceAt(label, 420, 108);
    UIBuild::Label(label.gameObject(), "Lb", {140, 56}, 30, "HOT");
}

// The banner is one large button stretched over the row. Its texts and pictures let touches
// through, so a tap on a gift or on the progress bar also reaches the banner.
void BuildBanner(GameObject& root) {
    auto& banner = UIBuild::Stretch(root, "ObjNoteEvent");
    auto& hit = banner.gameObject().AddComponent<Image>();
    // Invisible, but still a touch target: this image is what gives the button an area to press.
    hit.color = {0, 0, 0, 0};
    banner.gameObject().AddComponent<engine::gui::Button>();
    PlaceAt(OneLineLabel(banner.gameObject(), "SongName", {500, 60}, 46), -10, 90);
    PlaceAt(OneLineLabel(banner.gameObject(), "SongAuthor", {500, 44}, 32), -10, 45);
    // Its box, y 40 to 100, overlaps both SongName (60 to 120) and SongAuthor (23 to 67), so
    // showing all three would print text over text.
    PlaceAt(OneLineLabel(banner.gameObject(), "SongName1", {500, 60}, 46), -10, 70);
    PlaceAt(UIBuild::Label(banner.gameObject(), "Time", {220, 50}, 32), 370, 100);
    auto& track = PassTouches(UIBuild::Panel(banner.gameObject(), "Track", {680, 28}, {0, 0, 0, 0.4f}));
    PlaceAt(track, 100, -40);
    // Same size and place as the track and added after it, so the gold part grows over the dark
    // one. fillAmount runs from 0 to 1, and the template starts empty.
    auto& fill = PassTouches(UIBuild::Panel(banner.gameObject(), "Fill", {680, 28}, kGold));
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    PlaceAt(fill, 100, -40);
    auto& steps = UIBuild::Rect(banner.gameObject(), "Step", {680, 150});
    PlaceAt(steps, 100, -40);
    for (int k = 0; k < 3; ++k) {
        auto& step = UIBuild::Rect(steps.gameObject(), std::to_string(k + 1), {120, 150});
        // Steps "1" to "3" stand at about -113, 113 and 340 on a bar that runs from -340 to 340. A
        // fill of one third reaches the first gift, two thirds the second and a full bar the
        // third.
        PlaceAt(step, -340.0f + 226.7f * (k + 1), 0);
        auto& gift = PassTouches(
            Framed(UIBuild::Panel(step.gameObject(), "Gift", {84, 84}, kGold, "icon_gift"), kGold));
        PlaceAt(gift, 0, 10);
        // The overlays are 96 wide around an 84-wide gift, which leaves a rim of 6 on each side.
        // All three start hidden, so a fresh copy shows a plain gift until one is switched on.
        for (const char* part : {"Border", "Highlight", "Finish"})
            PassTouches(UIBuild::Panel(gift.gameObject(), part, {96, 96}, {1, 1, 1, 0.3f}))
                .gameObject()
                .SetActive(false);
        PlaceAt(UIBuild::Label(step.gameObject(), "Notes", {120, 40}, 28, "0"), 0, -60);
        PlaceAt(PassTouches(UIBuild::Panel(step.gameObject(), "Pin", {24, 24}, kPlay)), 0, 60);
    }
}

}  // namespace

void SongObject::RegisterPrefab() {
    // Makes repeated calls harmless: the template is registered once and later calls return here.
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        UIBuild::RectOf(root).sizeDelta = kRowSize;
        // The card under everything; its sprite says locked or unlocked.
        PassTouches(Framed(UIBuild::Panel(root, "Border", kRowSize, kCard, "song_lock"), kCard));
        // Build order is draw order. The card comes first, and the stretched banner comes last so
        // that it lies over the song parts.
        BuildSongTexts(root);
        BuildSongButtons(root);
        BuildBadges(root);
        BuildBanner(root);
        root.AddComponent<SongObject>();
    });
}
