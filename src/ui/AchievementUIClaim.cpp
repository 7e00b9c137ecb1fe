/*
 * Checks and pays out achievement rewards against the player's save. Claim first uses IsUnlocked
 * and IsReceived as its gate, then marks the achievement received, and only then gives the reward
 * by its type. For header currencies it can also start an icon flight through UISupport, which is
 * display only: the balance is written at once either way.
 */
#include "ui/AchievementUIClaim.h"

#include <vector>

#include "data/Balance.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "run/FlatEffect.h"
#include "ui/CurrencyLook.h"
#include "ui/RewardFlight.h"
#include "ui/ShopLook.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

namespace achievement_claim {

std::string NameKey(const Achievement& a) {
    return "ACHI_" + std::to_string(a.Id);
}

// Without a save this answers false, as IsReceived does, so callers need no check of their own.
bool IsUnlocked(int id) {
    const PlayerData* save = PlayerData::Instance.get();
    return save && ui_parts::Contains(save->UnlockedAchievement, id);
}

bool IsReceived(int id) {
    const PlayerData* save = PlayerData::Instance.get();
    return save && ui_parts::Contains(save->ReceivedAchievement, id);
}

bool Claim(const Achievement& a, Flight flight, engine::Vector3 sourcePos) {
    PlayerData* save = PlayerData::Instance.get();
    if (!save) {
        engine::Log("Achievement: no save to claim " + std::to_string(a.Id));
        return false;
    }
    if (!IsUnlocked(a.Id) || IsReceived(a.Id)) {
        engine::Log("Achievement: nothing to claim for " + std::to_string(a.Id));
        return false;
    }
    save->ReceiveAchievement(a.Id);

    if (ui_parts::IsHeaderCurrency(a.EarnType)) {
        UISupport* ui = UISupport::Instance.get();
        engine::Transform* bar = reward_flight::HeaderBar(a.EarnType);
        engine::Transform* icon = bar ? bar->Find("Icon") : nullptr;
        // The flight needs all of these; if one is absent the currency is still added, just
        // without the animation.
        const bool fly = flight == Flight::ONE_ICON && ui && icon && FlatEffect::Instance;
        // The header keeps the old balance until the icon lands.
        if (fly) ui->isPassShowCurrency = true;
        save->SetIntValue(balance::Key(a.EarnType), balance::Of(a.EarnType) + a.Earn);
        if (fly) {
            ui->sourcePos = sourcePos;
            ui->targetPos = reward_flight::AnimationPos(*icon);
            ui->AchievementShowReceiveCurrency(a.EarnType, 1);
        }
    } else if (a.EarnType == Currency::ROAD) {
        // For skins Earn is the id to unlock, not an amount.
        save->UnlockRoad(a.Earn);
    } else if (a.EarnType == Currency::BALL) {
        save->UnlockBall(a.Earn);
    }
    // Also reached for types that give nothing: true means the claim was recorded.
    return true;
}

}  // namespace achievement_claim
