// The reward windows on three phone shapes: every button shown is big enough to hit and lies
// on the screen, and every text is readable.
#include <string>

#include "PhoneLayout.h"
#include "RewardsFixture.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "game/Wiring.h"
#include "run/GameController.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "ui/AchievementUnlock.h"
#include "ui/EndGame.h"
#include "ui/MisteryBoxReward.h"
#include "ui/ReceiveCurrency.h"
#include "ui/ReceiveSpecial.h"

namespace rewards_test {
namespace {

class RewardLayout : public RewardWorld {
protected:
    // Returns the number of buttons checked. Tests compare it with the number they expect, so a
    // button that is missing fails as well as one that is too small or off the screen.
    int Check(engine::GameObject& root, const char* what) {
        return layout_test::CheckPhoneLayout(root, what);
    }
};

TEST_F(RewardLayout, ReceivePopupsAndTheAchievementPopup) {
    Balances(140, 3, 4);
    auto* currency = ui->ShowReceiveCurrency(Currency::GOLD, 40, 3, Currency::LIVE, 2, 2);
    // The layout is measured 0.8 s after opening, not on the first frame, when a window may still
    // be moving or scaling in.
    StepSeconds(0.8);
    EXPECT_EQ(Check(currency->gameObject(), "receive currency"), 2) << "claim and close";
    auto* special = ui->ShowReceiveSpecial(Currency::BALL, 3);
    StepSeconds(0.8);
    EXPECT_EQ(Check(special->gameObject(), "receive special"), 2) << "select and close";
    ui->ShowPopup(UISupport::POPUP_ACHIEVEMENT_UNLOCK, 0);
    StepSeconds(0.8);
    ASSERT_TRUE(AchievementUnlock::instance);
    EXPECT_EQ(Check(AchievementUnlock::instance->gameObject(), "achievement"), 1);
}

TEST_F(RewardLayout, MysteryBoxAtEachStep) {
    // The slots are static, so they are emptied before connecting and again at the end.
    RunServices::slots() = RunServices{};
    ConnectServiceLinks();
    world.BeginBuild();
    auto& gc = engine::GameObject::Create("GameController").AddComponent<GameController>();
    MisteryBoxReward::Connect();
    world.EndBuild();
    // There is no results window in this test. Init forfeits the boxes when the results are not
    // showing, so this slot answers for them.
    RunServices::slots().endGameWindowShown = [] { return true; };
    MisteryBoxReward& box = *MisteryBoxReward::Instance;
    gc.misteryCount = 2;
    box.Init();
    StepSeconds(0.5);
    EXPECT_EQ(Check(box.gameObject(), "box, drawn"), 2) << "open by video and close";
    box.btnOpenNowAds->onClick.Invoke();
    // The double button appears a little over 2 s after opening; checked earlier, the count would
    // not reach 2.
    StepSeconds(2.3);
    EXPECT_EQ(Check(box.gameObject(), "box, opened"), 2) << "double and close";
    RunServices::slots() = RunServices{};
    AdsLinks::slots() = AdsLinks{};
}

}  // namespace
}  // namespace rewards_test
