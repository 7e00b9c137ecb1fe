#pragma once
// The toast of freshly unlocked achievements: it slides in at the bottom of the screen, stays
// three seconds and slides out, or leaves at once when notices are held back (a run starts).
// For one achievement it shows the name and reward and its claim grants the reward; for
// several it shows a general title and its claim opens the achievements list. Made by
// UISupport::ShowAchievementNotice; while it lives the counter store shows no other toast.

#include <optional>

#include "data/Achievement.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

class AchievementNotice : public engine::Component {
public:
    AchievementNotice() = default;
    AchievementNotice(const AchievementNotice& o) : Component(o) {}

    static inline engine::Ref<AchievementNotice> instance;  // kept empty: nothing asks for it

    static constexpr float kHiddenY = -200;
    static constexpr float kShownY = 138;
    static constexpr float kSlideTime = 0.2f;
    static constexpr float kShowTime = 3;

    std::optional<Achievement> itemInfor;  // none: several achievements at once
    engine::Ref<engine::Transform> window;
    engine::Ref<engine::gui::Text> lbTitle, lbName, lbStatus;
    engine::Ref<engine::gui::Image> sprEarnType;
    engine::Ref<engine::gui::Button> btnClaim;
    engine::Vector3 startPos{}, endPos{};
    bool isDestroying = false;

    // Shows the toast for itemInfor (set by the caller first) and starts its timeline.
    void Init();
    // One achievement: grants it (once); several: opens the list. The toast then leaves.
    void BtnClaim_Click();

    static void RegisterPrefab();

protected:
    // Every frame: leaves at once when notices are held back.
    void Update() override;
    // However the toast goes, the counter store may show the next one.
    void OnDestroy() override;

private:
    void Hide();
    void SetY(float y);
    float CurrentY() const;
    engine::Routine SlideIn();
    engine::Routine HideLater();
    engine::Routine SlideOut();
};
