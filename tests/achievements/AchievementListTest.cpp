// The achievements window: rows in catalogue order and their three states, claims that grant
// once and are saved, the scroll to the first claimable row, the rating row, the home's links.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "AchievementFixture.h"
#include "ScreensPresent.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace achievements_test {
namespace {

// Each test fixes the catalogue, counters and save first, then calls Open(), which runs Init and
// steps the clock 0.3 s so that the rows stand when they are read. Buttons are pressed through
// onClick.Invoke(), which reaches the handler even when the button is hidden. Results are then
// read from three places: the row objects, the save in memory and the stored preferences. After a
// press the tests look a row up again by its id, so no check depends on a row object outliving the
// press.
class AchievementList : public AchievementWorld {};

TEST_F(AchievementList, RowsFollowTheCatalogueOrderAtTheirPitch) {
    Open();
    ASSERT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Eight rows at a pitch of 215 make a content height of 1720. Row positions are measured from
    // the content's centre: the first lies at (1720 - 195) / 2 = 762.5 and the eighth at 762.5 - 7
    // * 215 = -742.5.
    const float h = 215.0f * 8;
    EXPECT_FLOAT_EQ(list->contents->sizeDelta.y, h);
    for (std::size_t i = 0; i < list->allItems.size(); ++i)
        EXPECT_FLOAT_EQ(list->allItems[i]->transform().localPosition().y, (h - 195) / 2 - 215.0f * i) << i;
    // Opening again shows the same rows, not a second set.
    list->BtnCloseSub_Click();
    // The close gets the same 0.3 s as the opening, so the second Open starts from a window that
    // has finished closing.
    StepSeconds(0.3);
    Open();
    EXPECT_EQ(ShownIds().size(), 8u);
}

// One save state for one row and what the window must show for it. The flags unlocked and received
// are the input; everything after them is expected output.
struct RowCase {
    const char* what;
    int id;
    bool unlocked, received;
    bool claim, done;
    const char* reward;  // the one reward element shown, "" for none
    const char* sprite;  // its picture ("" when the icon is hidden)
    const char* value;   // its amount ("" for a picture reward)
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure instead of the struct's raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.what;
}

class AchievementRowStates : public AchievementWorld, public ::testing::WithParamInterface<RowCase> {};

TEST_P(AchievementRowStates, ShowsTheStateAndTheReward) {
    const RowCase& c = GetParam();
    // The two flags are set independently, so a case can record a claim without its unlock, and
    // both are in the save before the rows are built.
    if (c.unlocked) save->UnlockAchievement(c.id);
    if (c.received) save->ReceiveAchievement(c.id);
    Open();
    AchievementObject* row = Row(c.id);
    ASSERT_NE(row, nullptr);
    const engine::Transform& t = row->transform();
    EXPECT_TRUE(row->gameObject().activeInHierarchy());
    // The label carries a key made from the id, such as ACHI_1, and not the catalogue's Name
    // column.
    EXPECT_EQ(row->lbName->text, "ACHI_" + std::to_string(c.id));
    EXPECT_EQ(Shown(t, "BtnClaim"), c.claim);
    EXPECT_EQ(Shown(t, "Done"), c.done);
    // Four elements compete for the same reward, so each is checked in every case. With an empty
    // reward name none of them matches and all four must be hidden, as on a claimed row.
    for (const char* part : {"Earn", "EarnLock", "EarnSpecial", "EarnSpecialLock"})
        EXPECT_EQ(Shown(t, part), std::string(part) == c.reward) << part;
    const std::string reward = c.reward;
    if (reward == "Earn" || reward == "EarnLock") {
        const bool open = reward == "Earn";
        const auto& icon = open ? row->sprEarnType : row->sprEarnTypeLock;
        const auto& value = open ? row->lbEarnValue : row->lbEarnValueLock;
        // A reward without a picture hides only the icon child; its parent and the amount stay
        // visible. The sprite is compared only when the case names one.
        EXPECT_EQ(Shown(t, (reward + "/Icon").c_str()), std::string(c.sprite) != "");
        if (*c.sprite) {
            EXPECT_EQ(SpriteName(icon), c.sprite);
        }
        EXPECT_EQ(value->text, c.value);
    } else if (!reward.empty()) {
        // Balls and songs use the special elements, which show a picture and no amount, so there
        // is no value label to compare.
        EXPECT_EQ(SpriteName(reward == "EarnSpecial" ? row->sprEarnSpecial : row->sprEarnSpecialLock),
                  c.sprite);
    }
    // Only claimable rows are scroll targets.
    const bool listed = std::find(list->claimList.begin(), list->claimList.end(),
                                  static_cast<int>(t.localPosition().y)) != list->claimList.end();
    // Positions are truncated to whole numbers before the search: row 1 at 762.5 is looked up as
    // 762, and row 6 at -312.5 as -312. The search must succeed for claimable rows and fail for
    // locked and claimed ones.
    EXPECT_EQ(listed, c.claim);
}

// The last argument turns each case's text into part of the test name, so the texts must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, AchievementRowStates,
    ::testing::Values(
        RowCase{"GoldLocked", 1, false, false, false, false, "EarnLock", "icon_gold", "+50"},
        RowCase{"GoldClaimable", 1, true, false, true, false, "Earn", "icon_gold", "+50"},
        RowCase{"GoldClaimed", 1, true, true, false, true, "", "", ""},
        RowCase{"LiveClaimable", 3, true, false, true, false, "Earn", "icon_live", "+3"},
        RowCase{"BallLocked", 4, false, false, false, false, "EarnSpecialLock", "icon_earn_ball", ""},
        RowCase{"BallClaimable", 4, true, false, true, false, "EarnSpecial", "icon_earn_ball", ""},
        RowCase{"SongClaimable", 6, true, false, true, false, "EarnSpecial", "icon_earn_song", ""},
        RowCase{"RoadClaimed", 5, true, true, false, true, "", "", ""},
        // No picture for notes: the amount still shows.
        RowCase{"NoteClaimable", 7, true, false, true, false, "Earn", "", "+3"},
        // A claim on record without the unlock is still a locked row.
        RowCase{"ReceivedButLocked", 2, false, true, false, false, "EarnLock", "icon_diamond", "+5"}),
    [](const ::testing::TestParamInfo<RowCase>& p) { return std::string(p.param.what); });

// The label shows the raw counter against the threshold: 57 of 10 stays 57/10 and is not capped at
// 10/10.
TEST_F(AchievementList, ProgressCountsPastTheThreshold) {
    SetCatalogue("Id,Name,Condition,ConditionValue,EarnType,Earn\n1,Ten,REVIVE,10,GOLD,5\n");
    AchievementData::SetInt(AchievementType::REVIVE, 57);
    Open();
    EXPECT_EQ(Row(1)->lbLockStatus->text, "57/10");
}

TEST_F(AchievementList, RowsWithUnknownIconsStillShow) {
    // A counter with no picture of its own and a reward type without any.
    SetCatalogue("Id,Name,Condition,ConditionValue,EarnType,Earn\n1,Odd,TWO_STAR_JINGLE_BELL,1,EVENT,9\n");
    save->UnlockAchievement(1);
    Open();
    AchievementObject* row = Row(1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject().activeInHierarchy());
    // A condition without its own picture falls back to achi_0, so the row never lacks an icon.
    EXPECT_EQ(SpriteName(row->sprIcon), "achi_0");
    EXPECT_EQ(row->lbEarnValue->text, "+9");
    EXPECT_TRUE(Shown(row->transform(), "BtnClaim"));
    const int gold = save->Gold;
    row->btnClaim->onClick.Invoke();
    // EVENT pays no gold, yet the claim still goes through and the row ends as done; an unpayable
    // reward must not leave a row claimable for ever.
    EXPECT_EQ(save->Gold, gold);
    EXPECT_TRUE(Shown(Row(1)->transform(), "Done"));
}

// ---------------------------------------------------------------- claims

struct ClaimCase {
    const char* what;
    int id;
    int gold, diamond, live;  // balance changes
    int ball, road;           // skin unlocked, 0 for none
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.what;
}

class AchievementClaims : public AchievementWorld, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(AchievementClaims, GrantOnceAndAreSaved) {
    const ClaimCase& c = GetParam();
    // Starting from nonzero balances shows that a reward is added and does not overwrite: 100 gold
    // plus 50 must give 150.
    Balances(100, 10, 2);
    save->UnlockAchievement(c.id);
    Open();
    // These are copies taken before the press. References would follow the claim, and the later
    // comparisons for unchanged lists could not fail.
    const auto balls = save->UnlockedBall, roads = save->UnlockedRoad;
    Row(c.id)->btnClaim->onClick.Invoke();
    Watch(1);

    EXPECT_EQ(save->Gold, 100 + c.gold);
    EXPECT_EQ(save->Diamond, 10 + c.diamond);
    EXPECT_EQ(save->Live, 2 + c.live);
    // The same sums are expected under the stored keys, since a grant that changed only the memory
    // would be lost on the next start.
    EXPECT_EQ(Stored("PlayerGold"), 100 + c.gold);
    EXPECT_EQ(Stored("PlayerDiamond"), 10 + c.diamond);
    EXPECT_EQ(Stored("PlayerLive"), 2 + c.live);
    auto has = [](const std::vector<int>& l, int id) { return std::find(l.begin(), l.end(), id) != l.end(); };
    if (c.ball) {
        EXPECT_TRUE(has(save->UnlockedBall, c.ball));
    } else {
        EXPECT_EQ(save->UnlockedBall, balls);
    }
    if (c.road) {
        EXPECT_TRUE(has(save->UnlockedRoad, c.road));
    } else {
        EXPECT_EQ(save->UnlockedRoad, roads);
    }
    // A substring search is enough because every case claims one row and the ids have a single
    // digit.
    EXPECT_NE(engine::PlayerPrefs::GetString("ReceivedAchievement", "").find(std::to_string(c.id)),
              std::string::npos);
    EXPECT_TRUE(Shown(Row(c.id)->transform(), "Done"));
    // A currency reward flies one icon to its header bar.
    const bool currency = c.gold || c.diamond || c.live;
    // Gold, diamond and live each send one icon, even for an amount of 50; balls, roads and songs
    // send none.
    EXPECT_EQ(flown.size(), currency ? 1u : 0u);

    // The press again, from the list and from a toast: nothing more.
    Row(c.id)->btnClaim->onClick.Invoke();
    // The index works because the catalogue's ids run from 1 without gaps, so id 4 sits at index
    // 3. The toast is given the element of the static list, which stays in place for the rest of
    // the test.
    AchievementNotice* toast = ui->ShowAchievementNotice(&GSetting::ListAchievement[c.id - 1]);
    ASSERT_NE(toast, nullptr);
    toast->BtnClaim_Click();
    StepSeconds(1);
    EXPECT_EQ(save->Gold, 100 + c.gold);
    EXPECT_EQ(save->Diamond, 10 + c.diamond);
    EXPECT_EQ(save->Live, 2 + c.live);
}

// The song row is claimed and marked done like the others, but it changes no balance and neither
// skin list.
INSTANTIATE_TEST_SUITE_P(
    Rewards, AchievementClaims,
    ::testing::Values(ClaimCase{"Gold", 1, 50, 0, 0, 0, 0}, ClaimCase{"Diamond", 2, 0, 5, 0, 0, 0},
                      ClaimCase{"Live", 3, 0, 0, 3, 0, 0}, ClaimCase{"Ball", 4, 0, 0, 0, 7, 0},
                      ClaimCase{"Road", 5, 0, 0, 0, 0, 4}, ClaimCase{"SongGivesNothing", 6, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ClaimCase>& p) { return std::string(p.param.what); });

TEST_F(AchievementList, ALockedRowGivesNothing) {
    Open();
    const int gold = save->Gold;
    Row(1)->btnClaim->onClick.Invoke();  // hidden, but pressed anyway
    // Hiding the button does not protect the reward, because Invoke still runs the handler. The
    // handler itself has to refuse a row that is not unlocked.
    EXPECT_EQ(save->Gold, gold);
    EXPECT_TRUE(save->ReceivedAchievement.empty());
}

// ---------------------------------------------------------------- scrolling

TEST_F(AchievementList, OpensAtTheFirstClaimableRow) {
    // Twenty rows make 4300 units of content, more than fits the view. With rows 13 and 18 both
    // claimable, the opening has to pick the earlier one.
    SetCatalogue(LongCatalogue(20));
    save->UnlockAchievement(13);
    save->UnlockAchievement(18);
    Open();
    EXPECT_TRUE(InView(*Row(13)));
    EXPECT_FALSE(InView(*Row(1)));
    EXPECT_FALSE(list->isFirstLoad);
}

TEST_F(AchievementList, WithoutAClaimableRowTheListStaysAtItsTop) {
    SetCatalogue(LongCatalogue(20));
    Open();
    EXPECT_TRUE(InView(*Row(1)));
    const float view = list->viewPort->rect().height;
    // The content's centre sits half its height below the top of the view: view / 2 - 2150 puts
    // the two top edges together.
    EXPECT_FLOAT_EQ(list->contents->localPosition().y, view / 2 - 215.0f * 20 / 2);
}

TEST_F(AchievementList, ClaimSlidesToTheNextClaimableRow) {
    SetCatalogue(LongCatalogue(20));
    save->UnlockAchievement(3);
    save->UnlockAchievement(18);
    Open();
    EXPECT_TRUE(InView(*Row(3)));
    EXPECT_FALSE(InView(*Row(18)));
    const float from = list->contents->localPosition().y;
    Row(3)->btnClaim->onClick.Invoke();
    // This samples the list during its slide. The position grows as the list moves down towards
    // row 18, and another 0.3 s is enough for it to arrive.
    StepSeconds(0.24);
    const float mid = list->contents->localPosition().y;
    EXPECT_GT(mid, from) << "under way";
    StepSeconds(0.3);
    EXPECT_TRUE(InView(*Row(18)));
    // The last claim leaves the list where it is: no stale row to slide to.
    const float rest = list->contents->localPosition().y;
    // The list moved further after the sample, which proves that the sample was taken during the
    // slide and not after its end.
    EXPECT_GT(rest, mid);
    Row(18)->btnClaim->onClick.Invoke();
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(list->contents->localPosition().y, rest);
    EXPECT_TRUE(list->claimList.empty());
}

TEST_F(AchievementList, AShortListIsNeverScrolledAway) {
    // Four rows need only 860 units. Even with the last one claimable the content must stay at 0,
    // since scrolling to that row would push the first ones out of view.
    SetCatalogue(LongCatalogue(4));
    save->UnlockAchievement(4);
    Open();
    EXPECT_FLOAT_EQ(list->contents->localPosition().y, 0);
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(InView(*Row(id))) << id;
}

// ---------------------------------------------------------------- the rating row, links

TEST_F(AchievementList, RatingRowOpensTheStoreEveryTime) {
    // The capture has to exist before the presses, because the opened addresses are read back from
    // the log.
    engine::LogCapture log;
    Open();
    AchievementObject* rate = Row(8);
    ASSERT_TRUE(Shown(rate->transform(), "BtnSpecial"));
    EXPECT_FALSE(Shown(Row(1)->transform(), "BtnSpecial"));
    EXPECT_NE(rate->lbName->color.r, Row(1)->lbName->color.r) << "the rating row's name stands out";
    EXPECT_FALSE(Shown(rate->transform(), "BtnClaim"));

    rate->btnSpecial->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RateLater", 0), 99);
    // The press sets the counter to 1, which meets row 8's threshold of 1 and so unlocks it
    // without a separate unlock call.
    EXPECT_EQ(AchievementData::GetInt(AchievementType::RATE_FIVE_STAR), 1);
    EXPECT_TRUE(Shown(Row(8)->transform(), "BtnClaim")) << "rating unlocks it";
    Row(8)->btnSpecial->onClick.Invoke();
    // Two presses must give the same address twice: the button keeps working once the row has
    // become claimable.
    EXPECT_EQ(screens_test::OpenedUrls(log), (std::vector<std::string>(2, UISupport::GetAppUrl())));
}

TEST_F(AchievementList, TheHomeOpensItAndTheBackKeyClosesIt) {
    // The return value tells the caller whether the key was used up by closing this window. It is
    // true as soon as the close begins and false when the window is already shut.
    EXPECT_FALSE(AchievementUI::CloseByBackKey()) << "nothing to close";
    AchievementUI::Open();
    StepSeconds(0.3);
    EXPECT_TRUE(list->isShown());
    EXPECT_TRUE(AchievementUI::CloseByBackKey());
    StepSeconds(0.3);
    EXPECT_FALSE(list->isShown());
    // Closing also drops the rows, so the next opening builds its set from an empty list.
    EXPECT_TRUE(list->allItems.empty());
    EXPECT_FALSE(AchievementUI::CloseByBackKey());
}

}  // namespace
}  // namespace achievements_test
