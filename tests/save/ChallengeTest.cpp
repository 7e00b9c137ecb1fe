/*
 * Sets up songs in GSetting::ListSong and records in ListChallenged, then lets PlayerData pick a
 * challenge and checks the outcome in memory and in PlayerPrefs. CalculateChallenge chooses among
 * the eligible songs, moves to a new round when every one of them has been played in the current
 * round, and stores the records, the round and the chosen path. Songs, unlocked paths and records
 * must be in place before the pick. The keys "Chanllenged" and "ChallegeRound" are spelled as they
 * are stored, so the spelling has to stay.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/core/Random.h"

namespace {

using engine::PlayerPrefs;

class ChallengeTest : public save_test::SaveFixture {
protected:
    // With these settings steps 0 to 3 give the targets 1000, 1500, 2000 and 2500, so step 3 lands
    // exactly on the maximum. HandleTest relies on that.
    static Song ChallengeSong(const std::string& path, Currency price = Currency::GOLD) {
        Song s = MakeSong(path);
        s.PriceType = price;
        s.MinChallenge = 1000;
        s.ChallengeStep = 500;
        s.MaxChallenge = 2500;
        return s;
    }

    PlayerData& WithUnlocked(const std::vector<std::string>& paths) {
        PlayerData& pd = MakePlayerData();
        pd.UnlockedLevel = paths;
        return pd;
    }

    static Challenge Record(const std::string& path, int round, bool done = false, int cap = 0, int earn = 0,
                            int step = 0) {
        Challenge c;
        c.Path = path;
        c.Round = round;
        c.IsDone = done;
        c.Cap = cap;
        c.Earn = earn;
        c.ScoreStep = step;
        return c;
    }
};

// The songs without a maximum or a step are unlocked, so only the missing setting can rule them
// out; "locked.mp3" has its settings and fails only on the lock. The video song passes without
// being unlocked, and the result keeps the order of ListSong.
TEST_F(ChallengeTest, EligibleSongsHaveSettingsAndAreUnlockedOrForAVideo) {
    Song noMax = ChallengeSong("nomax.mp3");
    noMax.MaxChallenge = 0;
    Song noStep = ChallengeSong("nostep.mp3");
    noStep.ChallengeStep = 0;
    GSetting::ListSong = {noMax, noStep, ChallengeSong("locked.mp3"),
                          ChallengeSong("video.mp3", Currency::ADS), ChallengeSong("owned.mp3")};
    PlayerData& pd = WithUnlocked({"nomax.mp3", "nostep.mp3", "owned.mp3"});
    std::vector<std::string> paths;
    for (const auto& s : pd.EligibleChallengeSongs()) paths.push_back(s.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"video.mp3", "owned.mp3"}));
}

TEST_F(ChallengeTest, TheFirstPickEverIsTheFirstChallengeSong) {
    GSetting::ListSong = {ChallengeSong("a.mp3"), ChallengeSong("b.mp3"), ChallengeSong("c.mp3")};
    PlayerData& pd = WithUnlocked({"a.mp3", "b.mp3", "c.mp3"});
    pd.CalculateChallenge();
    EXPECT_EQ(pd.CurrChallenge, PlayerData::FirstChallengeSong);
    ASSERT_EQ(pd.ListChallenged.size(), 1u);
    EXPECT_EQ(pd.ListChallenged[0].Round, 0);
    // A record is six fields parted by commas, with the path first and the done flag fourth,
    // written as True or False.
    EXPECT_EQ(PlayerPrefs::GetString("Chanllenged"),
              std::string(PlayerData::FirstChallengeSong) + ",0,0,False,0,0");
    EXPECT_EQ(PlayerPrefs::GetString("CurrChallenge"), PlayerData::FirstChallengeSong);
    // The default of 9 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("ChallegeRound", 9), 0);
}

// Songs b and d have records, and d is left out although its record is from an older round. That
// leaves three songs for 600 picks, about 200 each; the margin of 50 is over four standard
// deviations.
TEST_F(ChallengeTest, SongsWithoutARecordComeFirstWithEqualChances) {
    GSetting::ListSong = {ChallengeSong("a.mp3"), ChallengeSong("b.mp3"), ChallengeSong("c.mp3"),
                          ChallengeSong("d.mp3"), ChallengeSong("e.mp3")};
    engine::Random::InitState(7);
    std::map<std::string, int> picks;
    PlayerData& pd = WithUnlocked({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    for (int i = 0; i < 600; ++i) {
        // Each pick adds a record, so round and records are put back every time; otherwise the
        // three free songs would be used up after three passes.
        pd.ChallengeRound = 2;
        pd.ListChallenged = {Record("b.mp3", 2), Record("d.mp3", 1)};
        pd.CalculateChallenge();
        ++picks[pd.CurrChallenge];
        ASSERT_EQ(pd.ListChallenged.size(), 3u);
        EXPECT_EQ(pd.ListChallenged.back().Path, pd.CurrChallenge);
        EXPECT_EQ(pd.ListChallenged.back().Round, 2);
    }
    EXPECT_EQ(picks.size(), 3u);
    for (const char* path : {"a.mp3", "c.mp3", "e.mp3"}) EXPECT_NEAR(picks[path], 200, 50) << path;
}

// Both songs have a record of round 4, so nothing is left to pick and the round goes up to 5.
// Either song may be chosen, which is why only the round of the current record is checked.
TEST_F(ChallengeTest, AFinishedRoundOpensTheNextOneAmongAllSongs) {
    GSetting::ListSong = {ChallengeSong("a.mp3"), ChallengeSong("b.mp3")};
    PlayerData& pd = WithUnlocked({"a.mp3", "b.mp3"});
    pd.ChallengeRound = 4;
    pd.ListChallenged = {Record("a.mp3", 4), Record("b.mp3", 4)};
    pd.CalculateChallenge();
    EXPECT_EQ(pd.ChallengeRound, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("ChallegeRound"), 5);
    auto current = pd.GetCurrChallenge();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Round, 5);
}

// Only b is behind the round, so the pick is certain without a fixed seed, and the round must not
// move on.
TEST_F(ChallengeTest, ARoundGoesOnWithTheSongsNotYetPicked) {
    GSetting::ListSong = {ChallengeSong("a.mp3"), ChallengeSong("b.mp3")};
    PlayerData& pd = WithUnlocked({"a.mp3", "b.mp3"});
    pd.ChallengeRound = 4;
    pd.ListChallenged = {Record("a.mp3", 4), Record("b.mp3", 3)};
    pd.CalculateChallenge();
    EXPECT_EQ(pd.CurrChallenge, "b.mp3");
    EXPECT_EQ(pd.ChallengeRound, 4);
}

// Leaving early must also leave the store alone: writing an empty list or the old path again would
// create the keys checked here.
TEST_F(ChallengeTest, NoEligibleSongChangesNothing) {
    GSetting::ListSong = {ChallengeSong("locked.mp3")};
    PlayerData& pd = WithUnlocked({});
    pd.CurrChallenge = "yesterday.mp3";
    pd.CalculateChallenge();
    EXPECT_EQ(pd.CurrChallenge, "yesterday.mp3");
    EXPECT_TRUE(pd.ListChallenged.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Chanllenged"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrChallenge"));
}

// One case for a record at step 2: the song's maximum, whether the challenge was done, and the
// step expected after the pick.
struct StepCase {
    int maxChallenge;
    bool done;
    int stepAfter;
};

class HandleTest : public ChallengeTest, public ::testing::WithParamInterface<StepCase> {};

// The next target is 1000 + 3 * 500 = 2500. A done record goes to step 3 if the maximum is 2500
// and stays at 2 if it is 2400; a record not done stays at 2 in any case. The list holds one song,
// so the pick is certain.
TEST_P(HandleTest, APickedRecordStepsUpOnlyWhenTheNextTargetFits) {
    Song song = ChallengeSong("a.mp3");
    song.MaxChallenge = GetParam().maxChallenge;
    PlayerData& pd = WithUnlocked({"a.mp3"});
    pd.ChallengeRound = 6;
    pd.ListChallenged = {Record("a.mp3", 5, GetParam().done, 3, 3, 2)};
    pd.HandleChallenge({song});
    const Challenge& c = pd.ListChallenged[0];
    EXPECT_EQ(c.ScoreStep, GetParam().stepAfter);
    EXPECT_FALSE(c.IsDone);
    EXPECT_EQ(c.Round, 6);
    EXPECT_EQ(c.Cap, 3);  // a finished challenge stays finished
    EXPECT_EQ(c.Earn, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandleTest,
                         ::testing::Values(StepCase{2500, true, 3}, StepCase{2400, true, 2},
                                           StepCase{2500, false, 2}));

// The last index gets 99 of 299 draws, about 993 of 3000, and the other two share the remaining
// 200. The gap to index 0 is only some ten picks, smaller than the usual scatter, so the last
// comparison depends on the seed.
TEST_F(ChallengeTest, PickIndexCoversEverySong) {
    engine::Random::InitState(3);
    EXPECT_EQ(PlayerData::PickIndex(1), 0);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[PlayerData::PickIndex(3)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[2], 800);  // 99 of 299 draws
    EXPECT_LT(seen[2], seen[0]);
}

// The stored text has rows of five, six, no and seven fields, and only the row of six is kept. The
// flag is read in any of these cases of letters and written back as True. A row of the right
// length with an unreadable flag is not skipped but throws.
TEST_F(ChallengeTest, RecordsOfTheWrongShapeAreSkippedAtLoad) {
    PlayerPrefs::SetString("Chanllenged", "a.mp3,1,0,True,3|b.mp3,2,1,TRUE,1,0||c.mp3,0,0,false,0,0,9");
    PlayerData& pd = MakePlayerData();
    pd.LoadChallenged();
    ASSERT_EQ(pd.ListChallenged.size(), 1u);
    EXPECT_EQ(pd.ListChallenged[0].Path, "b.mp3");
    EXPECT_TRUE(pd.ListChallenged[0].IsDone);
    pd.SaveChallenged();
    EXPECT_EQ(PlayerPrefs::GetString("Chanllenged"), "b.mp3,2,1,True,1,0");
    PlayerPrefs::SetString("Chanllenged", "b.mp3,2,1,maybe,1,0");
    EXPECT_THROW(pd.LoadChallenged(), save_text::SaveTextError);
}

// With the event on and its counter at 2, the stored round and path are ignored; at 3 they are
// read. GetCurrChallenge still finds nothing then, because no record for a.mp3 was loaded.
TEST_F(ChallengeTest, DuringTheEventTheStoredRoundIsNotRead) {
    PlayerPrefs::SetInt("ChallegeRound", 3);
    PlayerPrefs::SetString("CurrChallenge", "a.mp3");
    PlayerData& pd = MakePlayerData();
    GSetting::isEventNote = true;
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 2);
    pd.LoadChallenge();
    EXPECT_EQ(pd.ChallengeRound, 0);
    EXPECT_EQ(pd.CurrChallenge, "");
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 3);
    engine::LogCapture log;
    pd.LoadChallenge();
    EXPECT_EQ(pd.ChallengeRound, 3);
    EXPECT_EQ(pd.GetCurrChallenge(), std::nullopt);
    EXPECT_TRUE(log.Contains("CurrChallenge: a.mp3"));
}

// The target is the minimum plus step times step size, so 1000 + 2 * 500 = 2000. The member form
// uses the record's own step, the static one takes it as an argument.
TEST_F(ChallengeTest, TargetsFollowTheSongSettings) {
    Song song = ChallengeSong("a.mp3");
    Challenge c = Record("a.mp3", 0, false, 0, 0, 2);
    EXPECT_EQ(c.Target(song), 2000);
    EXPECT_EQ(Challenge::Target(song, 3), 2500);
}

}  // namespace
