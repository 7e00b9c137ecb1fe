// The reward windows on three phone shapes: every button shown is big enough to hit and lies
// on the screen, and every text is readable.
#include <string>

#include "RewardsFixture.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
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
    // Checks the buttons and texts shown under root on each screen shape; returns the buttons.
    int Check(engine::GameObject& root, const char* what) {
        int shown = 0;
        for (auto size :
             {engine::Vector2{1080, 1920}, engine::Vector2{1080, 2340}, engine::Vector2{1536, 2048}}) {
            engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            engine::gui::Canvas::ForceUpdateCanvases();
            const float unit = size.y / 1920;  // pixels per canvas unit
            shown = 0;
            for (auto* b : root.GetComponentsInChildren<engine::gui::Button>()) {
                auto& rt = static_cast<engine::gui::RectTransform&>(b->transform());
                engine::Vector2 c[4];
                rt.GetWorldCorners(c);
                const std::string where = std::string(what) + " " + b->name() + " on " +
                                          std::to_string(static_cast<int>(size.x)) + "x" +
                                          std::to_string(static_cast<int>(size.y));
                EXPECT_GE(c[2].y - c[0].y, 120 * unit - 0.01f) << where;
                EXPECT_GE(c[0].x, -0.5f) << where;
                EXPECT_LE(c[2].x, size.x + 0.5f) << where;
                EXPECT_GE(c[0].y, -0.5f) << where;
                EXPECT_LE(c[2].y, size.y + 0.5f) << where;
                ++shown;
            }
            for (auto* t : root.GetComponentsInChildren<engine::gui::Text>())
                EXPECT_GE(t->fontSize, 40) << what << " " << t->name();
        }
        engine::Screen::SetSize(1080, 1920);
        return shown;
    }
};

TEST_F(RewardLayout, ReceivePopupsAndTheAchievementPopup) {
    Balances(140, 3, 4);
    auto* currency = ui->ShowReceiveCurrency(Currency::GOLD, 40, 3, Currency::LIVE, 2, 2);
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
    RunServices::slots() = RunServices{};
    AdsLinks::slots() = AdsLinks{};
    world.BeginBuild();
    auto& gc = engine::GameObject::Create("GameController").AddComponent<GameController>();
    MisteryBoxReward::Connect();
    world.EndBuild();
    RunServices::slots().endGameWindowShown = [] { return true; };
    MisteryBoxReward& box = *MisteryBoxReward::Instance;
    gc.misteryCount = 2;
    box.Init();
    StepSeconds(0.5);
    EXPECT_EQ(Check(box.gameObject(), "box, drawn"), 2) << "open by video and close";
    box.btnOpenNowAds->onClick.Invoke();
    StepSeconds(2.3);
    EXPECT_EQ(Check(box.gameObject(), "box, opened"), 2) << "double and close";
    RunServices::slots() = RunServices{};
    AdsLinks::slots() = AdsLinks{};
}

}  // namespace
}  // namespace rewards_test
