// The achievements window's template: a full-canvas panel under the header with the title and
// the close button below the header, the list between y offsets 200 (bottom) and -340 (top),
// and the hidden ranking panel and social-login offer in the bottom margin. Game logic finds
// every part by name.

#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/gui/Mask.h"
#include "engine/gui/ScrollRect.h"
#include "ui/AchievementObject.h"
#include "ui/AchievementUI.h"
#include "ui/HomeStyle.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"

using engine::GameObject;
using engine::gui::RectTransform;

namespace {

// Below the header band (215) the title line is centred 290 under the top edge.
constexpr float kTitleY = -290;

void List(GameObject& window) {
    auto& viewport = UIBuild::Stretch(window, "Viewport");
    viewport.SetOffsetMin({0, 200});
    viewport.SetOffsetMax({0, -340});
    viewport.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0};  // drags anywhere
    viewport.gameObject().AddComponent<engine::gui::RectMask2D>();
    auto& content = UIBuild::Rect(viewport.gameObject(), "Content", {880, 0});
    auto& scroll = viewport.gameObject().AddComponent<engine::gui::ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = viewport;
    scroll.content = content;
}

void Ranking(GameObject& window) {
    using namespace run_layout;
    auto& panel = UIBuild::Rect(window, "Ranking", {880, 170});
    home_style::Anchor(panel, {0.5f, 0}, {0.5f, 0});
    panel.anchoredPosition = {0, 100};
    GameObject& p = panel.gameObject();
    UIBuild::Rect(p, "Avatar", {130, 130}).SetLocalPosition({-360, 0, 0});
    p.transform().Find("Avatar")->gameObject().AddComponent<engine::gui::RawImage>();
    LabelAt(p, "Name", {-110, 40}, {340, 60}, 40);
    LabelAt(p, "RankGlobal", {-110, -40}, {340, 60}, 40);
    LabelAt(p, "RankFriend", {150, -40}, {200, 60}, 40);
    ButtonAt(p, "BtnRanking", {340, 0}, {180, 130}, "btn_ranking", "", engine::Color::White());
    p.SetActive(false);
}

void SocialOffer(GameObject& window) {
    using namespace run_layout;
    auto& offer = UIBuild::Panel(window, "BtnFacebookLogin", {560, 140}, kDiamond, "btn_login");
    home_style::Anchor(*offer.rectTransform(), {0.5f, 0}, {0.5f, 0});
    offer.rectTransform()->anchoredPosition = {0, 100};
    offer.gameObject().AddComponent<engine::gui::Button>();
    auto& reward = UIBuild::Rect(offer.gameObject(), "Achievement", {220, 80});
    reward.SetLocalPosition({150, 0, 0});
    PanelAt(reward.gameObject(), "Icon", {-60, 0}, {64, 64}, engine::Color::White(), "icon_diamond")
        .raycastTarget = false;
    LabelAt(reward.gameObject(), "Lb", {30, 0}, {120, 64}, 44, "+5");
    offer.gameObject().SetActive(false);
}

}  // namespace

void AchievementUI::RegisterPrefab() {
    AchievementObject::RegisterPrefab();
    if (engine::Resources::HasPrefab(kPrefabPath)) return;
    engine::Resources::RegisterUIPrefab(kPrefabPath, [](GameObject& root) {
        auto& rootRt = UIBuild::RectOf(root);
        UIRectExtensions::SetAnchor(rootRt, AnchorPresets::StretchAll);
        rootRt.sizeDelta = {0, 0};
        auto& window = UIBuild::Stretch(root, "Window");
        window.gameObject().AddComponent<engine::gui::Image>().color = home_style::kSky;  // takes every touch
        GameObject& w = window.gameObject();

        auto& title = UIBuild::Label(w, "Title", {620, 110}, 64);
        home_style::Anchor(*title.rectTransform(), {0.5f, 1}, {0.5f, 1});
        title.rectTransform()->anchoredPosition = {0, kTitleY};
        run_layout::Localize(title, "ACHIEVEMENTS");

        List(w);
        Ranking(w);
        SocialOffer(w);

        // Inside the narrowest phone canvas (886 wide), on the title line.
        auto& close = UIBuild::ButtonBox(w, "0.BtnClose", {130, 130}, "btn_close", "X");
        auto& closeRt = static_cast<RectTransform&>(close.transform());
        home_style::Anchor(closeRt, {0.5f, 1}, {0.5f, 1});
        closeRt.anchoredPosition = {370, kTitleY};

        root.AddComponent<AchievementUI>();
    });
}
