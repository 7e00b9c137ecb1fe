/*
 * Sends a won currency's icon to its bar in the header. FlyToHeader asks HeaderBar for the target,
 * converts the place of the bar's "Icon" child with AnimationPos and hands the flight to
 * FlatEffect. Callers can rely on the false result to learn that nothing will fly.
 */
#include "ui/RewardFlight.h"

#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "run/FlatEffect.h"
#include "ui/UISupport.h"

namespace reward_flight {

engine::Vector3 AnimationPos(engine::Transform& t) {
    engine::Vector2 c[4]{};
    if (auto* rt = dynamic_cast<engine::gui::RectTransform*>(&t)) {
        engine::gui::Canvas::ForceUpdateCanvases();
        rt->GetWorldCorners(c);
    }
    // Corners 0 and 2 are diagonal, so their mean is the centre whatever the pivot: (0, 0) and
    // (100, 40) give (50, 20). A transform that is no RectTransform leaves both at zero.
    return FlatEffect::WorldToAnimationPos({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
}

engine::Transform* HeaderBar(Currency currency) {
    UISupport* ui = UISupport::Instance.get();
    if (!ui) return nullptr;
    switch (currency) {
        case Currency::GOLD:
            return ui->goldBar.get();
        case Currency::DIAMOND:
            return ui->diamondBar.get();
        case Currency::LIVE:
            return ui->liveBar.get();
        default:
            return nullptr;
    }
}

bool FlyToHeader(Currency currency, engine::Vector3 sourcePos) {
    engine::Transform* bar = HeaderBar(currency);
    if (!bar) return false;
    engine::Transform* icon = bar->Find("Icon");
    if (!FlatEffect::Instance || !icon) {
        engine::Log("Reward: no flight to the header for " + bar->name());
        return false;
    }
    FlatEffect::Instance->ReceiveCurrency(AnimationPos(*icon), sourcePos, *bar, currency);
    return true;
}

}  // namespace reward_flight
