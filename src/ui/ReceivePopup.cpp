/*
 * Common pieces from which the reward popups are put together: start-up settings, the reward icon,
 * the icon flight, the growth of the prize and the base template. Template and KeepBackdropDim
 * belong together, since the dim image is placed on the window object itself and looked up there
 * again. FlyIcons and GrowIn do their work in coroutines that outlast the call, so what they need
 * is copied into them.
 */
#include "ui/ReceivePopup.h"

#include <algorithm>

#include "engine/gui/RectTransform.h"
#include "ui/CurrencyLook.h"
#include "ui/WindowLook.h"
#include "ui/PopupUI.h"
#include "ui/RewardFlight.h"
#include "ui/RunScreenLayout.h"
#include "ui/RunScreenSupport.h"
#include "ui/UIBuild.h"
#include "ui/UITween.h"

namespace receive_popup {

// moveTime does double duty: the popups also pass it to GrowIn as the wait before the prize grows.
void Configure(PopupUI& popup) {
    popup.animate = PopUpAnimate::FADEIN;
    popup.hasBtnClose = true;
    popup.destroyOnClose = true;
    popup.moveTime = 0.3f;
    popup.moveY = 820;
}

void KeepBackdropDim(engine::Transform& window, AniFade* fade) {
    auto* backdrop = window.gameObject().GetComponent<engine::gui::Image>();
    // Removes the image by pointer and leaves the rest of the list in order; if it is not listed,
    // nothing changes.
    if (fade && backdrop) std::erase(fade->listImage, backdrop);
}

bool PaintIcon(engine::gui::Image& icon, Currency currency, const IconSizes& sizes) {
    const std::string name = currency_look::kRewardIcons.For(currency);
    // Leaves before touching the icon, so its sprite and its size both stay as they were.
    if (name.empty()) return false;
    // A sprite that cannot be found keeps the current picture, but the size below is still applied
    // and the result is true.
    if (auto s = run_screens::UISprite(name)) icon.sprite = s;
    // Any currency that has an icon name but is not gold, diamond or live takes the note size.
    const float size = currency == Currency::GOLD      ? sizes.gold
                       : currency == Currency::DIAMOND ? sizes.diamond
                       : currency == Currency::LIVE    ? sizes.live
                                                       : sizes.note;
    if (auto* rt = icon.rectTransform()) rt->sizeDelta = {size, size};
    return true;
}

void ShowAmount(engine::Transform& slot, Currency currency, const std::string& value,
                const IconSizes& sizes) {
    if (auto* icon = run_screens::ImageAt(slot, "Icon")) PaintIcon(*icon, currency, sizes);
    run_screens::SetText(run_screens::TextAt(slot, "Value"), value);
}

namespace {
// Parameters are taken by value because the routine resumes after FlyIcons has returned. With a
// delay of 0 the first icon leaves without waiting.
engine::Routine FlyAfter(float delay, engine::Vector3 source, Currency currency) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    reward_flight::FlyToHeader(currency, source);
}
}  // namespace

void FlyIcons(engine::Component& host, engine::Transform& icon, Currency currency, int count) {
    if (!reward_flight::HeaderBar(currency)) return;
    // Read once before the loop, so later icons start from the same spot even if the popup moves
    // or goes away meanwhile. A count of 3 gives delays of 0, 0.1 and 0.2 s; a count of 0 starts
    // nothing.
    const engine::Vector3 source = reward_flight::AnimationPos(icon);
    for (int i = 0; i < count; ++i)
        host.StartCoroutine(FlyAfter(static_cast<float>(i) * 0.1f, source, currency));
}

engine::Routine GrowIn(float wait, std::vector<engine::Ref<engine::Transform>> targets) {
    co_await engine::WaitForSeconds(wait);
    engine::Routine grow = UITween::Run(0.3f, [targets](float t) {
        for (const auto& target : targets)
            if (target) target->SetLocalScale({t, t, t});
    });
    co_await std::move(grow);
}

engine::GameObject& Template(engine::GameObject& root, engine::Vector2 panel, float titleY,
                             engine::Vector2 effectPos) {
    using namespace run_layout;
    engine::GameObject& w = window_look::WindowRoot(root, {0, 0, 0, 0.75f}).gameObject();
    PanelAt(w, "Panel", {0, 0}, panel, UIBuild::kPanel, "bg_popup").type = engine::gui::Image::Type::Sliced;
    Localize(LabelAt(w, "Title", {0, titleY}, {660, 120}, 72), "Congratulations");
    // Created after the panel, so it is drawn over it. Callers find it by the name "Effect" to
    // scale it.
    auto& effect = PanelAt(w, "Effect", effectPos, {620, 620}, engine::Color::White(), "star_end_win");
    effect.raycastTarget = false;
    effect.color = {0.4f, 0.34f, 0.78f, 1};  // a soft star behind the prize, dark enough to read on
    return w;
}

}  // namespace receive_popup
