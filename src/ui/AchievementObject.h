#pragma once
// One row of the achievements list: the counter's icon, the name, the progress, the reward and
// either the claim button, the "Done" mark or nothing (still locked). Rows are pooled copies
// of one template; the list sets itemInfor and calls Init on every reuse, and Init decides
// everything shown.

#include <memory>

#include "data/Achievement.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"

class AchievementObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Achievement/AchievementObject";

    AchievementObject() = default;
    // A copy of the template starts unwired.
    AchievementObject(const AchievementObject& o) : Component(o) {}

    Achievement itemInfor;  // set by the list before Init
    engine::Ref<engine::gui::Image> sprIcon;
    engine::Ref<engine::gui::Text> lbName;
    engine::Ref<engine::gui::Image> sprEarnType;
    engine::Ref<engine::gui::Text> lbEarnValue;
    engine::Ref<engine::gui::Image> sprEarnTypeLock;
    engine::Ref<engine::gui::Text> lbEarnValueLock;
    engine::Ref<engine::gui::Image> sprEarnSpecial, sprEarnSpecialLock;
    engine::Ref<engine::gui::Button> btnClaim;
    engine::Ref<engine::GameObject> objDone;
    engine::Ref<engine::gui::Text> lbLockStatus;
    engine::Ref<engine::gui::Button> btnSpecial;
    bool isLoaded = false;  // the buttons are wired (once per object)

    // Lays the row out for itemInfor; a claimable row adds its height to the list's claimList.
    void Init();
    // Records the claim, then grants the reward once and moves the list to the next claimable row.
    void BtnClaim_Click();
    // The rating row's store button: opens the store page and counts the rating.
    void BtnSpecial_Click();

    // The reward's icon in the interface atlas; nullptr for a type without one.
    static std::shared_ptr<engine::gui::Sprite> GetSprite(Currency currency);
    // The ROAD, SONG and BALL rewards show one picture instead of an amount.
    static bool IsSpecialReward(Currency currency);

    static void RegisterPrefab();

private:
    void FindChildren();
    void ShowReward(bool claimable);
};
