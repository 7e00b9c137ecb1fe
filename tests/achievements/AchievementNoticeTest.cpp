// The toast of unlocked achievements on a stepped clock: in, three seconds, out; one after
// another for later unlocks; out at once when notices are held back; its claim grants once and
// marks the list's row; the toast of several opens the list.
#include <gtest/gtest.h>

#include "AchievementFixture.h"
#include "PhoneLayout.h"
#include "data/PlayerDataHooks.h"
#include "game/Wiring.h"
#include "songs/SongsHooks.h"

namespace achievements_test {
namespace {

class AchievementToast : public AchievementWorld {
protected:
    AchievementToast() { ConnectDataLinks(); }  // the counters reach the toast as in the game
    ~AchievementToast() override {
        AchievementData::hooks() = {};
        PlayerDataHooks::slots() = {};
        SongsHooks::slots() = {};
    }
    AchievementNotice* OnlyToast() {
        auto toasts = Toasts();
        EXPECT_EQ(toasts.size(), 1u);
        return toasts.size() == 1 ? toasts.front() : nullptr;
    }
    bool Showing() const { return AchievementData::Instance->isShowing; }
};

TEST_F(AchievementToast, SlidesInStaysThreeSecondsAndLeaves) {
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 10);
    Steps(1);
    AchievementNotice* toast = OnlyToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->lbName->text, "ACHI_1");
    EXPECT_EQ(toast->lbStatus->text, "+50");
    EXPECT_EQ(SpriteName(toast->sprEarnType), "icon_gold");
    EXPECT_FALSE(toast->lbTitle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(toast->btnClaim->transform().localPosition().x, 325);
    EXPECT_TRUE(log.Contains("Show Achievement Notice!"));

    StepSeconds(0.1);
    EXPECT_GT(ToastY(*toast), AchievementNotice::kHiddenY);
    EXPECT_LT(ToastY(*toast), AchievementNotice::kShownY);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ToastY(*toast), AchievementNotice::kShownY);
    StepSeconds(2.5);  // 2.8 s in
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_FLOAT_EQ(ToastY(*toast), AchievementNotice::kShownY);
    EXPECT_FALSE(log.Contains("Hide Achievement Notice!"));
    StepSeconds(0.5);  // 3.3 s: out and gone
    EXPECT_TRUE(log.Contains("Hide Achievement Notice!"));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(save->ReceivedAchievement.empty()) << "leaving unclaimed keeps it claimable";
}

TEST_F(AchievementToast, LaterUnlocksWaitForTheToastOnScreen) {
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 10);
    StepSeconds(1);
    AchievementData::SetInt(AchievementType::LOGIN_DAY, 2);  // while the first one shows
    StepSeconds(1);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts().front()->lbName->text, "ACHI_1");
    StepSeconds(1.4);  // 3.4 s: the first is gone, the second is in
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts().front()->lbName->text, "ACHI_3");
    StepSeconds(3.5);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_FALSE(Showing());
}

TEST_F(AchievementToast, LeavesAtOnceWhenNoticesAreHeldBack) {
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 10);
    StepSeconds(1);
    AchievementData::Instance->SetCanShow(false);  // a run starts
    StepSeconds(0.3);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(log.Count("Hide Achievement Notice!"), 1);
    // Unlocks in the run wait for the home.
    AchievementData::SetInt(AchievementType::LOGIN_DAY, 2);
    StepSeconds(1);
    EXPECT_TRUE(Toasts().empty());
    AchievementData::Instance->SetCanShow(true);
    Steps(1);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts().front()->lbName->text, "ACHI_3");
}

TEST_F(AchievementToast, ClaimGrantsOnceAndMarksTheRow) {
    Balances(100, 0, 1);
    Open();
    EXPECT_TRUE(Shown(Row(1)->transform(), "EarnLock"));
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 10);
    Steps(1);
    AchievementNotice* toast = OnlyToast();
    ASSERT_NE(toast, nullptr);
    toast->btnClaim->onClick.Invoke();
    toast->btnClaim->onClick.Invoke();  // twice while it leaves
    EXPECT_EQ(save->Gold, 150);
    EXPECT_EQ(Stored("PlayerGold"), 150);
    EXPECT_TRUE(Shown(Row(1)->transform(), "Done"));
    StepSeconds(0.3);
    EXPECT_TRUE(Toasts().empty()) << "a claim sends the toast out at once";
    EXPECT_FALSE(Showing());
    // The row cannot claim it a second time.
    Row(1)->btnClaim->onClick.Invoke();
    EXPECT_EQ(save->Gold, 150);
}

TEST_F(AchievementToast, SeveralAtOnceShowTheTitleAndOpenTheList) {
    // Thresholds 10 and 20 on the same counter: one raise earns both.
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 25);
    Steps(1);
    AchievementNotice* toast = OnlyToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->itemInfor.has_value());
    EXPECT_TRUE(toast->lbTitle->gameObject().activeSelf());
    EXPECT_FALSE(toast->lbName->gameObject().activeSelf());
    EXPECT_FALSE(toast->sprEarnType->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(toast->btnClaim->transform().localPosition().x, 0);
    const int gold = save->Gold;
    toast->btnClaim->onClick.Invoke();
    StepSeconds(0.3);
    EXPECT_TRUE(list->isOpen());
    EXPECT_EQ(save->Gold, gold) << "the list claims, the toast does not";
    EXPECT_TRUE(Shown(Row(1)->transform(), "BtnClaim"));
    EXPECT_TRUE(Shown(Row(2)->transform(), "BtnClaim"));
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(AchievementToast, FitsThePhoneShapes) {
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 10);
    StepSeconds(0.3);
    AchievementNotice* toast = OnlyToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(layout_test::CheckPhoneLayout(toast->gameObject(), "toast"), 1);
    // Only its claim takes touches: the results' buttons under it stay usable.
    for (auto* g : toast->gameObject().GetComponentsInChildren<engine::gui::Graphic>())
        if (g->raycastTarget) {
            EXPECT_TRUE(g->transform().IsChildOf(toast->btnClaim->transform())) << g->name();
        }
}

TEST_F(AchievementToast, WindowFitsThePhoneShapes) {
    // Five rows fit the list: locked, claimable, claimed and the rating row with its button.
    SetCatalogue(
        "Id,Name,Condition,ConditionValue,EarnType,Earn\n"
        "1,Gold,PLAY_COUNT,10,GOLD,50\n2,Ball,TOTAL_STAR,10,BALL,7\n3,Live,LOGIN_DAY,2,LIVE,3\n"
        "4,Rate,RATE_FIVE_STAR,1,GOLD,100\n5,Song,THREE_STAR,1,SONG,2\n");
    for (int id : {1, 3, 4}) save->UnlockAchievement(id);
    save->ReceiveAchievement(3);
    Open();
    // Close, two claims, the rating row's button.
    EXPECT_EQ(layout_test::CheckPhoneLayout(list->gameObject(), "achievements"), 4);
}

}  // namespace
}  // namespace achievements_test
