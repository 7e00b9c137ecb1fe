// The daily reward window's template on the 1080x1920 canvas: a dim backdrop, the panel with
// the title and the countdown, days 1 to 4 in two rows, the super box across the panel below
// them, the claim and double buttons and the close button. Rows keep to the 880 units every
// phone shows; the header's 240 units at the top stay clear for the flying icons.
#include "engine/assets/Resources.h"
#include "ui/DailyReward.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Vector2;
using namespace run_layout;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

void Check(GameObject& day, Vector2 pos) {
    PanelAt(day, "check", pos, {96, 96}, kGreen, "icon_check").raycastTarget = false;
}

// Days 1 to 4: the card is the day's own image.
void SmallDay(GameObject& gifts, int day, Vector2 pos) {
    auto& card = PanelAt(gifts, "Day" + std::to_string(day), pos, {400, 330}, kWhite, "bg_card");
    card.type = engine::gui::Image::Type::Sliced;
    card.raycastTarget = false;
    GameObject& d = card.gameObject();
    LabelAt(d, "day", {0, 122}, {360, 64}, 44);
    auto& icon = PanelAt(d, "icon", {0, 10}, {160, 128}, kWhite, "gold_daily_x1");
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    LabelAt(d, "value", {0, -110}, {360, 76}, 58).color = kGold;
    Check(d, {150, 120});
}

// Day 5, the super box: its card ("image") and the chest keep their own transparency.
void SuperBox(GameObject& gifts, Vector2 pos) {
    auto& day = UIBuild::Rect(gifts, "Day5", {820, 300});
    day.SetLocalPosition({pos.x, pos.y, 0});
    GameObject& d = day.gameObject();
    auto& card = PanelAt(d, "image", {0, 0}, {820, 300}, kWhite, "bg_card");
    card.type = engine::gui::Image::Type::Sliced;
    card.raycastTarget = false;
    LabelAt(d, "day", {-170, 70}, {440, 64}, 44);
    LabelAt(d, "Name", {-170, -40}, {440, 90}, 52).color = kGold;
    auto& chest = PanelAt(d, "chest", {230, 0}, {230, 230}, kWhite, "gold_chest");
    chest.raycastTarget = false;
    chest.preserveAspect = true;
    Check(d, {360, 100});
}

}  // namespace

void DailyReward::RegisterPrefab() {
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        // The window is the dim backdrop over the home.
        GameObject& w = window_look::WindowRoot(root, {0, 0, 0, 0.78f}).gameObject();
        auto& panel = PanelAt(w, "Panel", {0, -60}, {880, 1540}, UIBuild::kPanel, "bg_popup");
        panel.type = engine::gui::Image::Type::Sliced;
        panel.raycastTarget = false;
        Localize(LabelAt(w, "Title", {0, 620}, {600, 110}, 72), "DAILY_REWARD");
        LabelAt(w, "CountDown", {0, 528}, {600, 70}, 48).color = kSoft;

        auto& gifts = UIBuild::Rect(w, "Gifts", {880, 900});
        GameObject& g = gifts.gameObject();
        SmallDay(g, 1, {-210, 320});
        SmallDay(g, 2, {210, 320});
        SmallDay(g, 3, {-210, -30});
        SmallDay(g, 4, {210, -30});
        SuperBox(g, {0, -370});

        ButtonAt(w, "BtnClaim", {-205, -660}, {390, 150}, "btn_bg_3", "CLAIM", kGreen);
        auto& twice = ButtonAt(w, "BtnDoubleReward", {205, -660}, {390, 150}, "btn_bg_4", "", kVideo);
        PanelAt(twice.gameObject(), "Icon", {-130, 0}, {84, 84}, kWhite, "icon_video").raycastTarget = false;
        Localize(LabelAt(twice.gameObject(), "Label", {45, 0}, {270, 140}, 42), "DOUBLE_REWARD");
        ButtonAt(w, "0.BtnClose", {370, 640}, {120, 120}, "icon_close", "", kWhite);

        auto& daily = root.AddComponent<DailyReward>();
        daily.moveTime = 0.25f;
    });
}
