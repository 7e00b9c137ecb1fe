// The home scene's objects. Layout lives here; HomeController and SettingManager find what
// they need in the fields set below, by the names the screens use.
//
// Canvas units: the canvas is always 1920 tall and at least 886 wide (19.5:9 phones), so every
// row keeps to a width of 880. The interface service's header covers the top 240 units and the
// tab bar the bottom 150; the song list's viewport spans the 1620 units between y 810 and -810.
#include "game/HomeScene.h"
#include "game/Wiring.h"

#include <cmath>

#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/UIRectExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/Mask.h"
#include "engine/gui/ScrollRect.h"
#include "engine/render/Camera.h"
#include "run/FlatEffect.h"
#include "services/AnalyticHelper.h"
#include "ui/AchievementUI.h"
#include "ui/ChallengeUI.h"
#include "ui/ChooseLanguage.h"
#include "ui/Credit.h"
#include "ui/DailyReward.h"
#include "ui/FileSelector.h"
#include "ui/HomeController.h"
#include "ui/HomeStyle.h"
#include "ui/LeaderboardUI.h"
#include "ui/PremiumShop.h"
#include "ui/SaleShop.h"
#include "ui/Setting.h"
#include "ui/SettingManager.h"
#include "ui/ShopManager.h"
#include "ui/UISupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::RectTransform;
using engine::gui::SpriteAtlas;
using engine::gui::Text;
using namespace home_style;

namespace {

// On the narrowest canvas, 886 units, a centred row leaves 3 units free on each side.
constexpr float kRowWidth = 880;
constexpr float kTabBarHeight = 150;
constexpr float kHeaderBand = 215;

engine::render::TextAnchor Left() {
    return engine::render::TextAnchor::MiddleLeft;
}
engine::render::TextAnchor Right() {
    return engine::render::TextAnchor::MiddleRight;
}

// Blends every channel, alpha included, in a straight line: t = 0 gives a and t = 1 gives b. t is
// not clamped, so callers keep it between 0 and 1.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Backdrop(GameObject& canvas, HomeController& home, SpriteAtlas* atlas) {
    // The atlas passed in is used only when it holds home_bg; otherwise the shared atlas is asked
    // for the same name. If the box still ends up without a sprite, the drawn backdrop further
    // down takes over.
    auto& bg = Box(canvas, "Background", {0, 0}, {0, 0}, kSky,
                   SpriteOf(atlas, "home_bg") ? atlas : SharedAtlas(), "home_bg");
    UIRectExtensions::SetAnchor(*bg.rectTransform(), AnchorPresets::StretchAll);
    bg.raycastTarget = false;
    home.Background = bg;
    if (bg.sprite) return;
    // A soft vertical gradient and a few drifting shapes, until the backdrop picture lands.
    constexpr int kBands = 24;
    // Band 0 touches the top edge and band 23 the bottom, each covering 1/24 of the height, or 80
    // of 1920 units. Dividing by kBands - 1 lets t reach exactly 1 on the last band, so the
    // gradient ends on kSkyLow.
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / (kBands - 1);
        auto& band = Rect(bg.gameObject(), "Band", {0, 0}, {0, 0});
        Anchor(band, {0, 1 - (i + 1) / static_cast<float>(kBands)}, {1, 1 - i / static_cast<float>(kBands)});
        // The anchors already give the band its slice, so this only adds one unit of height: 81
        // instead of 80. Neighbours overlap a little, which keeps rounding from opening a seam
        // between them.
        band.sizeDelta = {0, 1};
        auto& img = band.gameObject().AddComponent<Image>();
        // Squaring t keeps the upper bands close to kSky: band 12 has t = 0.52 but is mixed only
        // 0.27 of the way.
        img.color = Mix(kSky, kSkyLow, t * t);
        img.raycastTarget = false;
    }
    struct Shape {
        Vector2 pos;
        float size, angle;
        engine::Color color;
    };
    const Shape shapes[] = {{{-380, 560}, 260, 20, {0.98f, 0.30f, 0.52f, 0.07f}},
                            {{420, 180}, 340, 35, {0.22f, 0.78f, 0.96f, 0.06f}},
                            {{-300, -420}, 420, 12, {0.62f, 0.42f, 0.98f, 0.07f}},
                            {{360, -700}, 220, 40, {1.00f, 0.60f, 0.16f, 0.07f}}};
    for (const Shape& s : shapes) {
        auto& img = Box(bg.gameObject(), "Shape", s.pos, {s.size, s.size}, s.color);
        img.raycastTarget = false;
        img.transform().SetLocalEulerAngles({0, 0, s.angle});
    }
}

// A square head button: icon over a caption ("Label"). The button's object holds its shadow
// and face, so hiding the button hides all of it and the row closes the gap.
Button& HeadButton(GameObject& parent, const std::string& name, engine::Color accent,
                   const std::string& sprite, const std::string& glyph, const std::string& key) {
    // The parts are added back to front: shadow, face, icon, caption. The root stays at zero
    // because the caller or the layout group places it afterwards.
    const Vector2 size{136, 120};
    auto& root = Rect(parent, name, {0, 0}, size);
    ShadowFor(root.gameObject(), {0, 0}, size, SharedAtlas(), "btn_bg_2");
    auto& face = Box(root.gameObject(), "Face", {0, 0}, size, kCard, SharedAtlas(), "btn_bg_2");
    auto& button = root.gameObject().AddComponent<Button>();
    // The Button sits on the root, which has no graphic of its own, so it is pointed at the face
    // to show its states.
    button.targetGraphic = face;
    // Stands in for the sprite's look when the face has none. Centred at 56 and 8 high, the strip
    // ends at 60, exactly the button's top edge.
    if (!face.sprite) Box(root.gameObject(), "Accent", {0, 56}, {136, 8}, accent).raycastTarget = false;
    Icon(root.gameObject(), {0, 16}, 58, accent, SharedAtlas(), sprite, glyph);
    Label(root.gameObject(), "Label", {0, -34}, {130, 40}, 26, key);
    return button;
}

// A red dot with a count, top right of a head button.
GameObject& Badge(Button& button, const std::string& name, engine::Color color) {
    // Half the dot is 23, so from {52, 50} it reaches 75 and 73: 7 units past the button's right
    // edge and 13 above its top. It ignores touches, so a tap on it still reaches the button.
    auto& dot = Box(button.gameObject(), name, {52, 50}, {46, 46}, color, SharedAtlas(), "icon_dot");
    dot.raycastTarget = false;
    return dot.gameObject();
}

// Builds the top item of the song list and hands its parts to HomeController through the fields of
// home. Parts that depend on later state are built hidden rather than left out, so their fields
// are set from the start.
void Head(GameObject& content, HomeController& home) {
    auto& head = Rect(content, "Head", {0, 0}, {0, 380});
    Anchor(head, {0, 0.5f}, {1, 0.5f});
    home.headItem = head;
    GameObject& h = head.gameObject();

    // Last song: its name and the quick play, on one card.
    auto& card = Rect(h, "LastSong", {0, 60}, {kRowWidth, 130});
    ShadowFor(card.gameObject(), {0, 0}, {kRowWidth, 130}, SharedAtlas(), "btn_bg_1");
    Box(card.gameObject(), "Card", {0, 0}, {kRowWidth, 130}, kCardLight, SharedAtlas(), "btn_bg_1")
        .raycastTarget = false;
    Icon(card.gameObject(), {-380, 0}, 70, kCyan, SharedAtlas(), "icon_music_active", "\u266B");
    // The name is a child of the head, not of the card, and lines up with it through y = 60.
    // Across the card the icon ends at -345, the name runs from -330 to 140 and the play button
    // starts at 175, so a wider name would run under the button.
    home.lastSongName = Label(h, "LastSongName", {-95, 60}, {470, 70}, 46, "", Left());
    home.lastSongName->text = "";
    home.btnLetgo = Pill(card.gameObject(), "BtnLetgo", {300, 0}, {250, 120}, kOrange, "PLAY", 50,
                         SharedAtlas(), "btn_bg_0");
    Label(home.btnLetgo->gameObject(), "Arrow", {-90, 0}, {50, 60}, 40, "").text = "\u25B6";
    // The caption sits right of the arrow.
    auto* caption = static_cast<RectTransform*>(home.btnLetgo->transform().Find("Label"));
    // Relies on Pill naming its text "Label". Centred at 22 and 180 wide, the caption runs from
    // -68 to 112, short of the pill's right edge at 125.
    caption->anchoredPosition = {22, 0};
    caption->SetLocalPosition({22, 0, 0});
    caption->sizeDelta = {180, 100};
    home.btnCD = Pill(h, "BtnCD", {0, -150}, {300, 300}, kViolet, "PLAY", 60, SharedAtlas(), "home_cd");
    // BtnCD and BtnPlay share the centre {0, -150}, so showing both would stack them. Both start
    // hidden, but the controller's fields still point at real objects.
    home.btnCD->gameObject().SetActive(false);
    // The free quick play of the first song is not offered on this layout.
    home.btnPlay = Pill(h, "BtnPlay", {0, -150}, {300, 130}, kOrange, "PLAY");
    home.btnPlay->gameObject().SetActive(false);

    // The head's buttons; hidden ones leave no gap.
    auto& group = Rect(h, "GroupBtn", {0, 0}, {kRowWidth, 320});
    // With one of the two head pairs showing, the fullest row is 282 + 4 * 136 + 4 * 10 = 866
    // units, which fits the 880 of the group. Another button of 136 would not fit.
    auto& row = group.gameObject().AddComponent<engine::gui::HorizontalLayoutGroup>();
    row.childAlignment = engine::render::TextAnchor::LowerCenter;
    row.spacing = 10;
    row.padding.bottom = 20;
    // Without forced expansion the buttons keep their own size and gather in the middle instead of
    // spreading over the whole row.
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    home.objGroupBtn = group.gameObject();

    // The pair counts as one item in the row: two buttons of 136 and a gap of 10 make 282. Their
    // centres at -73 and 73 leave that same gap of 10, so it matches the row's spacing.
    auto& signedOut = Rect(group.gameObject(), "Head", {0, 0}, {282, 120});
    home.objHead = signedOut.gameObject();
    auto& free =
        HeadButton(signedOut.gameObject(), "BtnFreeItem", kGreen, "icon_free", "\u2665", "FREE_ITEMS");
    free.transform().SetLocalPosition({-73, 0, 0});
    home.btnFreeItem = free;
    auto& achi = HeadButton(signedOut.gameObject(), "BtnAchievement", kGold, "icon_achievement", "\u2605",
                            "ACHIEVEMENTS");
    achi.transform().SetLocalPosition({73, 0, 0});
    home.btnAchievement = achi;
    GameObject& dot = Badge(achi, "ClaimDot", kPink);
    home.achievementClaimDot = dot;
    home.achievementCount = Label(dot, "Count", {0, 0}, {46, 46}, 28, "");
    dot.SetActive(false);

    // The signed-in twin of the pair above. Its buttons carry the same object names, so code must
    // tell them apart by the fields of home and not by a name search. It starts hidden because
    // showing both pairs would make the row too wide.
    auto& signedIn = Rect(group.gameObject(), "HeadLoggedIn", {0, 0}, {282, 120});
    home.objHeadLoggedIn = signedIn.gameObject();
    auto& freeIn =
        HeadButton(signedIn.gameObject(), "BtnFreeItem", kGreen, "icon_free", "\u2665", "FREE_ITEMS");
    freeIn.transform().SetLocalPosition({-73, 0, 0});
    home.btnFreeItemLoggedIn = freeIn;
    auto& achiIn = HeadButton(signedIn.gameObject(), "BtnAchievement", kGold, "icon_achievement", "\u2605",
                              "ACHIEVEMENTS");
    achiIn.transform().SetLocalPosition({73, 0, 0});
    home.btnAchievementLoggedIn = achiIn;
    home.sprAvatar = Rect(signedIn.gameObject(), "Avatar", {-200, 0}, {90, 90})
                         .gameObject()
                         .AddComponent<engine::gui::RawImage>();
    signedIn.gameObject().SetActive(false);

    home.btnChallenge =
        HeadButton(group.gameObject(), "BtnChallenge", kPink, "icon_challenge", "\u2691", "CHALLENGE");
    home.btnChallenge->gameObject().SetActive(false);
    home.btnNoteEvent =
        HeadButton(group.gameObject(), "BtnNoteEvent", kViolet, "icon_note_event", "\u266A", "MUSIC_EVENT");
    // Read once while the scene is built; a later change of the flag does not move this button by
    // itself.
    home.btnNoteEvent->gameObject().SetActive(GSetting::IsActiveNoteEvent);
    home.btnSale = HeadButton(group.gameObject(), "BtnSale", kOrange, "icon_sale", "%", "SPECIAL_OFFERS");
    home.lbSaleTime = Label(home.btnSale->gameObject(), "SaleTime", {0, -34}, {130, 40}, 26, "");
    // The sale's remaining time takes the exact place of the caption, {0, -34}, so the caption is
    // hidden to keep the two texts from overprinting.
    home.btnSale->transform().Find("Label")->gameObject().SetActive(false);
    home.btnSale->gameObject().SetActive(false);
    home.btnLeaderboard =
        HeadButton(group.gameObject(), "BtnLeaderboard", kCyan, "icon_leaderboard", "\u265B", "LEADERBOARD");
    GameObject& rank = Badge(*home.btnLeaderboard, "Rank", kCyan);
    // Widens the round dot for a longer number. Its centre moves left to 36 so that the right edge
    // stays at 36 + 39 = 75, the same as on the other badges.
    static_cast<RectTransform&>(rank.transform()).sizeDelta = {78, 40};
    rank.transform().SetLocalPosition({36, 52, 0});
    home.lbRank = Label(rank, "Value", {0, 0}, {74, 38}, 24, "");
    rank.SetActive(false);  // until the board answers
}

// Nests scroll area, viewport and content, then puts the head inside the content so that it
// scrolls away with the list instead of staying fixed.
void SongList(GameObject& panel, HomeController& home) {
    auto& scrollRt = Fill(panel, "LevelScroll");
    auto& scroll = scrollRt.gameObject().AddComponent<engine::gui::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::gui::ScrollRect::MovementType::Elastic;
    home.levelScroll = scroll;

    auto& viewport = Rect(scrollRt.gameObject(), "Viewport", {0, 0}, {0, 1620});
    Anchor(viewport, {0, 0.5f}, {1, 0.5f});
    viewport.sizeDelta = {0, 1620};
    auto& hit = viewport.gameObject().AddComponent<Image>();
    hit.color = {0, 0, 0, 0};  // takes the drag anywhere in the list
    // Cuts the rows off at the viewport. Its lower edge at -810 is 150 above the canvas bottom at
    // -960, so the list stops where the tab bar begins.
    viewport.gameObject().AddComponent<engine::gui::RectMask2D>();
    scroll.viewport = viewport;

    auto& content = Rect(viewport.gameObject(), "Content", {0, 0}, {0, 1620});
    Anchor(content, {0, 0.5f}, {1, 0.5f});
    // Starts as tall as the viewport, which leaves nothing to scroll until the content is made
    // taller.
    content.sizeDelta = {0, 1620};
    scroll.content = content;
    home.viewPort = viewport;
    home.contents = content;
    Head(content.gameObject(), home);
}

// One settings row: the row object is the parent of its button (the layout moves rows).
Button& SettingRow(GameObject& panel, const std::string& name, float y, engine::Color accent,
                   const std::string& glyph, const std::string& titleKey, engine::Ref<Text>* value,
                   const std::string& titleName = "Caption", const std::string& valueKey = "On") {
    // The shadow and the button are siblings under the row, so moving or hiding a row must act on
    // this object. The returned button is its child, and callers reach the row through the
    // button's parent.
    auto& row = Rect(panel, "Row" + name, {0, y}, {kRowWidth, 150});
    ShadowFor(row.gameObject(), {0, 0}, {kRowWidth, 150}, SharedAtlas(), "btn_bg_2");
    auto& face =
        Box(row.gameObject(), "Btn" + name, {0, 0}, {kRowWidth, 150}, kCard, SharedAtlas(), "btn_bg_2");
    auto& button = face.gameObject().AddComponent<Button>();
    // Centred at -434 and 12 wide, the strip runs from -440 to -428, flush with the row's left
    // edge.
    if (!face.sprite) Box(face.gameObject(), "Accent", {-434, 0}, {12, 150}, accent).raycastTarget = false;
    Icon(face.gameObject(), {-350, 0}, 80, accent, SharedAtlas(), "", glyph);
    Label(face.gameObject(), titleName, {-60, 0}, {440, 90}, 50, titleKey, Left());
    // A null pointer means a row without a value text, as for the policy and the credits.
    // Otherwise the caller's reference is set to the new text.
    if (value) {
        // The value follows the language too: LoadData changes its key, not its text.
        auto& v = Label(face.gameObject(), "Value", {300, 0}, {220, 90}, 46, valueKey, Right());
        v.color = accent;
        *value = v;
    }
    return button;
}

// Puts a SettingManager on the panel and fills its fields. The rows stand 190 apart, from 520 down
// to -620, and are 150 high, which leaves gaps of 40. Their places come from y, not from the order
// of the calls: Vibrate is made third but stands sixth.
void SettingsPanel(GameObject& panel) {
    auto& s = panel.AddComponent<SettingManager>();
    Label(panel, "Title", {0, 650}, {kRowWidth, 100}, 70, "SETTINGS");
    s.btnSwitchContentMode = HiddenButton(panel, "BtnSwitchContentMode", {0, 650}, {400, 100});

    s.btnSound = SettingRow(panel, "Sound", 520, kGreen, "\u266A", "SOUND", &s.lbSound);
    s.btnMusic = SettingRow(panel, "Music", 330, kCyan, "\u266B", "MUSIC", &s.lbMusic);
    s.btnVibrate = SettingRow(panel, "Vibrate", -430, kViolet, "\u2248", "VIBRATION", &s.lbVibrate);
    // Shown only while a vibration setting is on: otherwise the layout leaves it out.
    const bool vibration = RemoteCfg::GetBool(RemoteKey::ActiveVibrateEarn) ||
                           RemoteCfg::GetBool(RemoteKey::ActiveVibrateDie) ||
                           RemoteCfg::GetBool(RemoteKey::ActiveVibrateJump);
    // Switches the whole row, not just the button; otherwise the row's shadow would stay behind.
    s.btnVibrate->transform().parent()->gameObject().SetActive(vibration);
    s.btnLanguage =
        SettingRow(panel, "Language", 140, kOrange, "\u263C", "LANGUAGE", &s.lbLanguage, "Caption", "");
    s.btnRate = SettingRow(panel, "Rate", -50, kGold, "\u2605", "SupportUs", &s.lbRate, "Title", "RateNow");
    s.btnPolicy = SettingRow(panel, "Policy", -240, kTextDim, "\u2139", "PRIVACY_POLICY", nullptr);
    s.btnCredit = SettingRow(panel, "Credit", -620, kPink, "\u2665", "CREDITS", nullptr);
    // Relies on Icon naming its object "Icon" in the rows of the three switches.
    for (auto* b : {s.btnSound.get(), s.btnMusic.get(), s.btnVibrate.get()})
        b->transform().Find("Icon")->SetLocalScale({1, 1, 1});

    s.lbVersion = Label(panel, "Version", {0, -745}, {500, 60}, 34, "");
    s.lbVersion->color = kTextDim;
    // Lies over the version text, sharing its centre, so that the text itself can be tapped.
    s.btnShowFirebaseId = HiddenButton(panel, "BtnShowFirebaseId", {0, -745}, {300, 80});

    // Developer buttons, hidden in a release build.
    auto& dev = Rect(panel, "Developer", {0, 745}, {kRowWidth, 120});
    // Four buttons of 210 stand 220 apart, from -435 to 435, which nearly uses up the row's 880; a
    // fifth would need narrower ones.
    auto& god = Rect(dev.gameObject(), "GodMode", {-330, 0}, {210, 120});
    s.btnGodMode = Pill(god.gameObject(), "BtnGodMode", {0, 0}, {210, 120}, kCard, "");
    Label(s.btnGodMode->gameObject(), "Caption", {0, 22}, {200, 40}, 28, "").text = "God mode";
    s.lbGodMode = Label(s.btnGodMode->gameObject(), "Value", {0, -24}, {200, 40}, 28, "Off");
    s.btnShowAds = Pill(dev.gameObject(), "BtnShowAds", {-110, 0}, {210, 120}, kCard, "");
    Label(s.btnShowAds->gameObject(), "Caption", {0, 0}, {200, 60}, 28, "").text = "Test ad";
    s.btnSelect = Pill(dev.gameObject(), "BtnSelect", {110, 0}, {210, 120}, kCard, "");
    Label(s.btnSelect->gameObject(), "Caption", {0, 0}, {200, 60}, 28, "").text = "Import";
    s.btnRemoveNoteEvent = Pill(dev.gameObject(), "BtnRemoveNoteEvent", {330, 0}, {210, 120}, kCard, "");
    Label(s.btnRemoveNoteEvent->gameObject(), "Caption", {0, 0}, {200, 60}, 28, "").text = "Reset event";
}

// Makes one third of the bar, with index running from 0 at the left to 2 at the right. The bar
// object has no image, so the three tabs' own images paint it.
Button& TabButton(GameObject& bar, const std::string& name, int index, const std::string& sprite,
                  const std::string& glyph, const std::string& key) {
    auto& rt = Rect(bar, name, {0, 0}, {0, 0});
    // The anchors split the bar by share, not by units, so the tabs follow the canvas width: index
    // 1 spans 1/3 to 2/3, about 295 of 886 units. The divisor must stay a float, since
    // whole-number division would collapse the first tab to nothing.
    Anchor(rt, {index / 3.0f, 0}, {(index + 1) / 3.0f, 1});
    rt.sizeDelta = {0, 0};
    auto& img = rt.gameObject().AddComponent<Image>();
    img.color = kBar;
    auto& button = rt.gameObject().AddComponent<Button>();
    Icon(rt.gameObject(), {0, 28}, 68, kTextDim, SharedAtlas(), sprite, glyph);
    Label(rt.gameObject(), "Label", {0, -36}, {260, 44}, 32, key);
    return button;
}

void TabBar(GameObject& canvas, HomeController& home) {
    auto& bar = Rect(canvas, "TabBar", {0, kTabBarHeight / 2}, {0, kTabBarHeight});
    Anchor(bar, {0, 0}, {1, 0});
    bar.sizeDelta = {0, kTabBarHeight};
    // Measured from the canvas bottom now that the bar is anchored there: a centre at 75 makes the
    // 150 units of height start exactly at the edge.
    bar.anchoredPosition = {0, kTabBarHeight / 2};
    // Anchored to the bar's top edge with its centre 5 above it, the shadow covers the 10 units
    // just over the bar.
    auto& edge = *Box(bar.gameObject(), "Shadow", {0, 5}, {0, 10}, kShadow).rectTransform();
    Anchor(edge, {0, 1}, {1, 1});
    // The first tab gets the active icon and the others the inactive ones, matching the home panel
    // that is in view at the start.
    home.btnHome = TabButton(bar.gameObject(), "BtnHome", 0, "icon_music_active", "\u266B", "HOME");
    home.btnShop = TabButton(bar.gameObject(), "BtnShop", 1, "icon_shop_deactive", "\u2302", "SHOP");
    home.btnSettings =
        TabButton(bar.gameObject(), "BtnSettings", 2, "icon_setting_deactive", "\u2699", "SETTINGS");
    for (int i = 1; i <= 2; ++i) {
        auto& line = Box(bar.gameObject(), "Line" + std::to_string(i), {0, 0}, {4, 90}, {1, 1, 1, 0.12f});
        // Each line stands on the border between two tabs, at 1/3 and 2/3 of the width. It
        // overlaps both, so it must not take touches.
        Anchor(*line.rectTransform(), {i / 3.0f, 0.5f}, {i / 3.0f, 0.5f});
        line.raycastTarget = false;
        (i == 1 ? home.sprLine1 : home.sprLine2) = line;
    }
}

}  // namespace

// Creation order is drawing order on the canvas: backdrop, panels, header band, tab bar, then the
// file selector and settings. The controller is added before the parts because they write their
// references into it as they are built.
void HomeScene::Build() {
    engine::gui::EventSystem::Ensure();
    // The icon flights of grants; it survives scene loads, so a run may have made it already.
    if (!FlatEffect::Instance) GameObject::Create("FlatEffect").AddComponent<FlatEffect>();
    auto& camGo = GameObject::Create("UICamera");
    auto& cam = camGo.AddComponent<engine::render::Camera>();
    cam.orthographic = true;
    cam.clearFlags = engine::render::CameraClearFlags::SolidColor;
    // The same colour as the top of the drawn backdrop, so a spot the backdrop leaves open does
    // not stand out.
    cam.backgroundColor = kSky;

    auto& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<engine::gui::Canvas>();
    auto& home = canvasGo.AddComponent<HomeController>();
    home.uiCamera = cam;
    home.uiAtlas = SpriteAtlas::Load("Home");
    Backdrop(canvasGo, home, home.uiAtlas.get());

    auto& panels = Fill(canvasGo, "Panels");
    auto& homePanel = Fill(panels.gameObject(), "Home");
    auto& shopPanel = Fill(panels.gameObject(), "Shop");
    auto& settingPanel = Fill(panels.gameObject(), "Settings");
    home.homeTrans = homePanel;
    home.shopTrans = shopPanel;
    home.settingTrans = settingPanel;
    SongList(homePanel.gameObject(), home);
    ShopManager::BuildPanel(shopPanel.gameObject());
    SettingsPanel(settingPanel.gameObject());
    // The shop and the settings are fully built and stay active but are parked at RightPos, so
    // only the home panel is in view at first.
    shopPanel.SetLocalPosition(GSetting::RightPos);
    settingPanel.SetLocalPosition(GSetting::RightPos);

    // A band behind the header: the list scrolls under it.
    auto& band = Box(canvasGo, "HeaderBand", {0, -kHeaderBand / 2}, {0, kHeaderBand}, kBar);
    Anchor(*band.rectTransform(), {0, 1}, {1, 1});
    band.rectTransform()->sizeDelta = {0, kHeaderBand};
    // From the canvas top at 960 the band reaches down to 745, while the list's viewport goes up
    // to 810. The 65 units they share are where rows slide out of sight.
    band.rectTransform()->anchoredPosition = {0, -kHeaderBand / 2};
    // Hangs below the band: anchored to its lower edge, the strip covers the 8 units under it.
    auto& edge = *Box(band.gameObject(), "Edge", {0, -4}, {0, 8}, kShadow).rectTransform();
    Anchor(edge, {0, 0}, {1, 0});
    TabBar(canvasGo, home);
    FileSelector::Build(canvasGo);
    Setting::Build(canvasGo);
    AchievementUI::AddToScene();
    ChallengeUI::AddToScene();
    PremiumShop::AddToScene();
    DailyReward::AddToScene();
    LeaderboardUI::AddToScene();
    SaleShop::AddToScene();
}


// Only stores the builder under the scene's name; the objects are made when the engine runs it.
// The popup prefabs are registered once here, not again on each visit.
void HomeScene::Register() {
    ChooseLanguage::RegisterPrefab();
    Credit::RegisterPrefab();
    engine::World::Current().RegisterScene(kName, [] {
        // Must come before Build, because the settings panel reads the vibration settings from
        // RemoteCfg. This covers entering the home scene without the loading scene before it.
        if (!RemoteCfg::instance) RemoteCfg::Create();
        Build();
        CheckWiring(kName);
    });
}
