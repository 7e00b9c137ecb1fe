// The mystery-box window: the draw, and every way through the window on a stepped clock over
// the results (videos paid at once, as with the ads switch off).
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "data/LocalizationManager.h"
#include "engine/core/Random.h"
#include "game/Wiring.h"
#include "run/GameController.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "ui/EndGame.h"
#include "ui/MisteryBoxReward.h"
#include "ui/ReceiveCurrency.h"
#include "ui/RunScreenSupport.h"

namespace rewards_test {
namespace {

using Rules = MisteryBoxReward::DrawRules;

TEST(MisteryDraw, EachDrawIsFreshAndBothAmountsCountEveryBox) {
    struct Case {
        const char* what;
        void (*setup)(Rules&);
        int boxes;
        std::vector<int> rolls;  // percent draws and amounts, in the order they are asked for
        Currency type1;
        int value1;
        Currency type2;
        int value2;
    };
    // The first row shows the order: 10 hits the gold rate, 60 is the gold per box, 5 selects
    // lives as the second reward and 3 is the lives per box. Three boxes make 3 * 60 = 180 gold
    // and 3 * 3 = 9 lives. In the second row 80 misses gold, 5 misses diamonds at a rate of 0, and
    // 10 hits lives with an amount of 4.
    const Case cases[] = {
        {"defaults: gold, then lives",
         [](Rules&) {},
         3,
         {10, 60, 5, 3},
         Currency::GOLD,
         180,
         Currency::LIVE,
         9},
        {"gold missed, diamonds at 0 missed, lives hit; gold second",
         [](Rules&) {},
         1,
         {80, 5, 10, 4, 99, 50},
         Currency::LIVE,
         4,
         Currency::GOLD,
         50},
        {"every rate missed falls back to gold",
         [](Rules&) {},
         1,
         {80, 5, 30, 99, 50, 2},
         Currency::GOLD,
         99,
         Currency::LIVE,
         2},
        {"music event: notes first, never lives beside them",
         [](Rules& r) { r.noteEvent = true; },
         2,
         {20, 3, 50, 70},
         Currency::NOTE,
         6,
         Currency::GOLD,
         140},
        {"event draw missed: the plain draws follow",
         [](Rules& r) { r.noteEvent = true; },
         1,
         {60, 10, 55, 0, 2},
         Currency::GOLD,
         55,
         Currency::LIVE,
         2},
        {"diamonds second with Min = Max = 0 bring 0",
         [](Rules& r) {
             // A roll of 0 does not hit a rate of 0, so gold and then diamonds are passed over,
             // and the roll of 3 hits lives at 100. The next 3 is the amount per box, which two
             // boxes turn into 6.
             r.rateGold = 0;
             r.rateLive = 100;
         },
         2,
         {0, 0, 3, 3, 0},
         Currency::LIVE,
         6,
         Currency::DIAMOND,
         0},
        {"Min above Max gives Min",
         [](Rules& r) { r.minGold = 80, r.maxGold = 60; },
         1,
         {10, 5, 3},
         Currency::GOLD,
         80,
         Currency::LIVE,
         3},
        {"a negative Min gives nothing",
         [](Rules& r) { r.minLive = -5, r.maxLive = -5; },
         1,
         {10, 60, 5},
         Currency::GOLD,
         60,
         Currency::LIVE,
         0},
    };
    for (const Case& c : cases) {
        // The trace adds the row's description to failures inside the dice as well, which do not
        // know their row.
        SCOPED_TRACE(c.what);
        Rules rules;
        // Each row starts from fresh default rules, so a change made by one setup does not reach
        // the next row.
        c.setup(rules);
        std::deque<int> rolls(c.rolls.begin(), c.rolls.end());
        // Replaces the random source with the scripted rolls. Ranges are half-open, so hi itself
        // is refused. Checking each roll against the range asked for also catches a percent draw
        // and an amount asked for in the wrong order.
        auto dice = [&rolls](int lo, int hi) {
            EXPECT_FALSE(rolls.empty()) << "one draw too many";
            // Taking from an empty deque is undefined, so an extra draw is reported and answered
            // with the lowest value.
            if (rolls.empty()) return lo;
            int v = rolls.front();
            rolls.pop_front();
            EXPECT_TRUE(v >= lo && v < hi) << v << " outside [" << lo << ", " << hi << ")";
            return v;
        };
        MisteryBoxReward::Rewards r = MisteryBoxReward::Draw(c.boxes, rules, dice);
        EXPECT_EQ(r.earnType1, c.type1);
        EXPECT_EQ(r.earnValue1, c.value1);
        EXPECT_EQ(r.earnType2, c.type2);
        EXPECT_EQ(r.earnValue2, c.value2);
        // Leftover rolls fail too, which fixes the exact number of draws. In the row with Min
        // above Max three rolls suffice, because the gold amount is then not rolled.
        EXPECT_TRUE(rolls.empty()) << rolls.size() << " draws left";
    }
}

// The results of a run with boxes, the box window of the game scene and the video service.
class BoxWindow : public RewardWorld {
protected:
    // Sets up the results window, the run controller, the video service and the box window without
    // the full game scene. The prefab must be registered before it is loaded, and the box pointer
    // is taken once the build has ended. The window is hidden, not destroyed, on closing, so the
    // plain pointer stays usable through a test.
    BoxWindow() {
        ConnectServiceLinks();
        ConnectRunLinks();                    // the run reaches the results and the box window as in the game
        // Several tests need particular draws, such as gold among the rewards, so the sequence
        // must be the same on each run.
        engine::Random::InitState(20261226);  // one draw sequence for every run of these tests
        EndGame::RegisterPrefab();
        Select(results_test::MakeSong("boxes.mp3"));
        save->UnlockLevel("boxes.mp3");
        world.BeginBuild();
        auto& canvas = engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas.AddComponent<engine::gui::Canvas>();
        endGame = engine::Instantiate(*engine::Resources::LoadPrefab(EndGame::kPrefabPath),
                                      &canvas.transform(), false)
                      .GetComponent<EndGame>();
        gc = &engine::GameObject::Create("GameController").AddComponent<GameController>();
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        MisteryBoxReward::Connect();
        world.EndBuild();
        box = MisteryBoxReward::Instance.get();
        // GainedGold and GainedLive subtract these 100 gold and 5 lives; change them together.
        Balances(100, 0, 5);
        Steps(1);
    }
    ~BoxWindow() override {
        // Both sets of slots are static and would otherwise keep links to objects of this world.
        RunServices::slots() = RunServices{};
        AdsLinks::slots() = AdsLinks{};
    }

    // A run with that many boxes ends: the results settle and the box window opens over them.
    void EndRunWith(int boxes) {
        // The controller and the result carry the same number: the window takes its boxes from the
        // controller, while the results are settled from RunResult.
        gc->misteryCount = boxes;
        RunResult r;
        r.score = 10;
        r.mistery = boxes;
        endGame->Settle(r);
        Steps(2);
    }
    static bool Shown(const engine::Ref<engine::gui::Button>& b) {
        return b && b->gameObject().activeInHierarchy();
    }
    // Fails if the button is not visible. Second taps in the tests invoke onClick directly,
    // because the first tap may have hidden the button.
    void Press(const engine::Ref<engine::gui::Button>& b) {
        ASSERT_TRUE(Shown(b)) << (b ? b->name() : "?") << " is not shown";
        b->onClick.Invoke();
    }
    int GainedGold() const { return save->Gold - 100; }
    int GainedLive() const { return save->Live - 5; }
    int Gained(Currency c) const {
        // Currencies other than gold and lives report 0, so a grant of one of them would fail the
        // comparison with its drawn value.
        return c == Currency::GOLD ? GainedGold() : c == Currency::LIVE ? GainedLive() : 0;
    }
    // The results' achievement step ran (it runs once per result).
    bool ResultsWentOn() const { return !endGame->isCheckAchievement; }

    EndGame* endGame = nullptr;
    GameController* gc = nullptr;
    MisteryBoxReward* box = nullptr;
};

TEST_F(BoxWindow, OpenByVideoThenDoubleGrantsEachRewardTwiceAndNeverMore) {
    EndRunWith(3);
    ASSERT_TRUE(box->isShown());
    EXPECT_EQ(box->step, 1);
    EXPECT_TRUE(box->tranBoxNumber->gameObject().activeSelf());
    EXPECT_EQ(box->lbBoxNumber->text, "3");
    // With the defaults each box is worth 50 to 99 gold or 2 to 4 lives; one draw counts thrice.
    for (auto [type, value] :
         {std::pair{box->earnType1, box->earnValue1}, std::pair{box->earnType2, box->earnValue2}}) {
        // One amount is drawn and multiplied by the number of boxes; adding up three separate
        // draws would seldom give multiples of 3 for both rewards.
        EXPECT_EQ(value % 3, 0);
        const bool inRange = type == Currency::GOLD   ? value >= 150 && value <= 297
                             : type == Currency::LIVE ? value >= 6 && value <= 12
                                                      : false;
        EXPECT_TRUE(inRange) << EnumName(type) << " " << value;
    }
    // The two rewards must differ, or the gains could not be told apart by currency below.
    EXPECT_NE(box->earnType1, box->earnType2);
    EXPECT_EQ(GainedGold(), 0) << "nothing before the box is open";
    // The draw is copied before the box is opened, as the base for both the single and the doubled
    // gain.
    const Currency t1 = box->earnType1, t2 = box->earnType2;
    const int v1 = box->earnValue1, v2 = box->earnValue2;

    Press(box->btnOpenNowAds);
    box->btnOpenNowAds->onClick.Invoke();  // a second tap
    // Both rewards are credited on the tap. The second tap above must not add to them or to the
    // achievement counter.
    EXPECT_EQ(Gained(t1), v1);
    EXPECT_EQ(Gained(t2), v2);
    EXPECT_EQ(results_test::SaveWorld::Counter(AchievementType::OPEN_MYSTERY), 1);
    EXPECT_EQ(gc->misteryCount, 0);
    EXPECT_TRUE(MisteryBoxReward::PaidByVideo()) << "the results skip their interstitial";
    // The two waits place the double button between 2.0 and 2.2 s after opening.
    StepSeconds(2.0);
    EXPECT_FALSE(Shown(box->btnDoubleReward)) << "the double button comes with the opened box";
    StepSeconds(0.2);
    ASSERT_TRUE(Shown(box->btnDoubleReward));

    Press(box->btnDoubleReward);
    // Doubling adds the drawn amount once more: a draw of 180 gold brings 180 on opening and 360
    // in all.
    EXPECT_EQ(Gained(t1), 2 * v1);
    EXPECT_EQ(Gained(t2), 2 * v2);
    EXPECT_FALSE(Shown(box->btnDoubleReward));
    ASSERT_TRUE(ReceiveCurrency::instance);
    engine::Ref<ReceiveCurrency> popup = ReceiveCurrency::instance;
    // The popup shows the whole doubled amount, not just the part added by the second video.
    EXPECT_EQ(run_screens::TextAt(*popup->transEarn1, "Value")->text, std::to_string(2 * v1));
    EXPECT_EQ(run_screens::TextAt(*popup->transEarn2, "Value")->text, std::to_string(2 * v2));
    // Calls the payouts directly, as a video answering late would; both steps are already paid, so
    // neither may credit again.
    AdsManager::instance->Reward(VIDEOREWARD::MISTERY_X2);  // a late second payout
    AdsManager::instance->Reward(VIDEOREWARD::MISTERY_OPEN);
    EXPECT_EQ(Gained(t1), 2 * v1) << "nothing is granted twice";

    StepSeconds(0.5);
    // The money is already in the save at this point; the claim only starts the flying icons and
    // lets the results go on.
    EXPECT_FALSE(ResultsWentOn()) << "the results wait for the claim";
    popup->btnClaim->onClick.Invoke();
    Watch(1.0);
    EXPECT_EQ(flown.size(), 6u) << "three icons of each";
    EXPECT_TRUE(ResultsWentOn());
    StepSeconds(0.5);
    EXPECT_FALSE(box->isShown());
    EXPECT_FALSE(popup);
    // The stored balance must match the one in memory after the whole flow.
    EXPECT_EQ(Stored("PlayerGold"), save->Gold);
}

TEST_F(BoxWindow, AGrantStopsAtTheLargestBalance) {
    EndRunWith(3);
    // The test needs a gold reward, and this stops it with a clear failure if the draw brings
    // none.
    ASSERT_TRUE(box->earnType1 == Currency::GOLD || box->earnType2 == Currency::GOLD);
    // Only 10 below the largest int, while three boxes hold at least 150 gold. A plain addition
    // would overflow, so the grant has to stop at the limit.
    Balances(std::numeric_limits<int>::max() - 10, 0, 5);
    Press(box->btnOpenNowAds);
    EXPECT_EQ(save->Gold, std::numeric_limits<int>::max());
    EXPECT_EQ(Stored("PlayerGold"), std::numeric_limits<int>::max());
}

TEST_F(BoxWindow, WithoutDoublingTheWindowClosesByItselfAfterTheFlights) {
    // With doubling off there is no further step to wait for, and with the video off the box opens
    // on the tap alone, though through the same button.
    SetConfig(RemoteKey::DoubleMisteryBox, 0);
    SetConfig(RemoteKey::AdsOpenMisteryBox, 0);
    EndRunWith(1);
    EXPECT_FALSE(box->tranBoxNumber->gameObject().activeSelf()) << "one box: no badge";
    const int v1 = box->earnValue1;
    Press(box->btnOpenNowAds);
    EXPECT_EQ(Gained(box->earnType1), v1);
    EXPECT_FALSE(box->isRewardMisteryBoxAds) << "opened without a video";
    // The waits bracket the closing time: still shown at 1.4 s, gone at 1.8 s.
    Watch(1.4);
    EXPECT_EQ(flown.size(), 2u) << "one icon per reward";
    EXPECT_TRUE(ResultsWentOn());
    EXPECT_TRUE(box->isShown());
    StepSeconds(0.4);
    EXPECT_FALSE(box->isShown()) << "closed 1.5 s after opening";
    EXPECT_FALSE(Shown(box->btnDoubleReward));
}

TEST_F(BoxWindow, PreviewOpensFirstAndGrantsOnlyOnTheClaim) {
    // Preview reverses the order: btnOpenNow opens the box without credit, then btnOpenNowAds
    // comes back as the claim button.
    SetConfig(RemoteKey::PreviewMisteryBox, 1);
    EndRunWith(2);
    EXPECT_FALSE(Shown(box->btnOpenNowAds));
    Press(box->btnOpenNow);
    StepSeconds(2.2);
    EXPECT_EQ(box->boxAnimator->state(), BoxAnimator::kOpenState);
    // Balances do not fall here, so a sum of 0 means that neither gold nor lives were granted.
    EXPECT_EQ(GainedGold() + GainedLive(), 0) << "the preview grants nothing";
    ASSERT_TRUE(Shown(box->btnOpenNowAds));
    EXPECT_EQ(run_screens::TextAt(box->btnOpenNowAds->transform(), "Label")->text,
              LocalizationManager::GetString("CLAIM"));
    Press(box->btnOpenNowAds);
    EXPECT_EQ(Gained(box->earnType1), box->earnValue1);
    // One step is enough, since the opening animation is behind; in the normal order the double
    // button takes over 2 s.
    Steps(1);
    EXPECT_TRUE(Shown(box->btnDoubleReward)) << "the box is already open";
}

TEST_F(BoxWindow, LeavingEarlyKeepsWhatWasCreditedAndForfeitsTheRest) {
    // Before opening: the boxes are gone and nothing is granted.
    EndRunWith(2);
    Press(box->btnCloseSub);
    // Closing gives up the boxes at once, so the late payout below finds nothing to grant.
    EXPECT_EQ(gc->misteryCount, 0);
    EXPECT_EQ(GainedGold() + GainedLive(), 0);
    EXPECT_TRUE(ResultsWentOn());
    AdsManager::instance->Reward(VIDEOREWARD::MISTERY_OPEN);  // a video that pays after the close
    EXPECT_EQ(GainedGold() + GainedLive(), 0);
    StepSeconds(0.5);
    EXPECT_FALSE(box->isShown());

    // After opening, before doubling: the credited rewards stay and fly; the window goes 1 s later.
    EndRunWith(2);
    Press(box->btnOpenNowAds);
    // The gains are noted after opening, to show that closing neither takes them back nor adds to
    // them.
    const int g = GainedGold(), l = GainedLive();
    StepSeconds(0.5);
    Press(box->btnCloseSub);
    // The icons fly within 0.9 s while the window is still shown; by 1.4 s after the close it is
    // gone.
    Watch(0.9);
    // One icon per reward although there are two boxes; the claimed popup in the doubling test
    // sends three of each.
    EXPECT_EQ(flown.size(), 2u);
    EXPECT_TRUE(box->isShown());
    StepSeconds(0.5);
    EXPECT_FALSE(box->isShown());
    EXPECT_EQ(GainedGold(), g);
    EXPECT_EQ(GainedLive(), l);
    // Guards the two comparisons above, which would also hold if opening had granted nothing.
    EXPECT_GT(g + l, 0);
    EXPECT_TRUE(ResultsWentOn());
}

TEST_F(BoxWindow, AReceivePopupClosedUnclaimedLeavesTheWindowToClose) {
    EndRunWith(1);
    Press(box->btnOpenNowAds);
    StepSeconds(2.2);
    Press(box->btnDoubleReward);
    // Taken after the doubling, which credits on the tap. Closing the popup unclaimed must
    // therefore leave the gold as it is.
    const int g = GainedGold();
    engine::Ref<ReceiveCurrency> popup = ReceiveCurrency::instance;
    StepSeconds(0.5);
    popup->btnClose->onClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(popup);
    // Without a claim the window does not close by itself, so its own close button has to let the
    // results go on.
    EXPECT_TRUE(box->isShown());
    EXPECT_FALSE(Shown(box->btnDoubleReward)) << "no second doubling";
    Press(box->btnCloseSub);
    StepSeconds(1.5);
    EXPECT_FALSE(box->isShown());
    EXPECT_EQ(GainedGold(), g);
    EXPECT_TRUE(ResultsWentOn());
}

TEST_F(BoxWindow, BoxesOfAResultThatIsNotShowingAreForfeited) {
    // The boxes are set without settling a result, so Init finds no results window showing.
    gc->misteryCount = 2;
    box->Init();
    Steps(2);
    EXPECT_FALSE(box->isShown());
    EXPECT_EQ(gc->misteryCount, 0);
    // Step 0 shows that no draw was made; a window with drawn rewards is at step 1.
    EXPECT_EQ(box->step, 0);
}

}  // namespace
}  // namespace rewards_test
