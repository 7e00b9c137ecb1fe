/*
 * Checks how stored keys turn into the player's state: on a first launch, from a good save, from
 * one with a single unreadable key, and through the upgrades of older formats. The load tests fill
 * PlayerPrefs first and then create a PlayerData and load it, while the upgrade tests call
 * UpdateVersion directly on a fresh component. Many results are checked both in the fields and in
 * the store, because a repaired or converted value has to be written back as well as held in
 * memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "SaveFixture.h"

namespace {

using engine::PlayerPrefs;
using save_test::kDay;
using save_test::kMidnight;

class LoadTest : public save_test::SaveFixture {
protected:
    // A save as the game writes it, with one foreign key of another subsystem beside it.
    void WriteGoodSave() {
        PlayerPrefs::SetString("OKIE", "0");
        PlayerPrefs::SetInt("PlayerGold", 321);
        PlayerPrefs::SetInt("PlayerDiamond", 7);
        PlayerPrefs::SetInt("PlayerLive", 4);
        PlayerPrefs::SetString("PlayerLastTimeAddLive", "1804679699.5");  // 300.5 s before now
        PlayerPrefs::SetInt("DailyGiftReceived", 1);
        PlayerPrefs::SetInt("DailyGiftUnlocked", 1);
        // The cast keeps the text whole, "1804636800"; std::to_string on the double itself would
        // append six decimals.
        PlayerPrefs::SetString("CheckDailyGiftTime", std::to_string(static_cast<long long>(kMidnight)));
        PlayerPrefs::SetString("UnlockedLevel", "a.mp3|b.mp3");
        PlayerPrefs::SetString("UnlockedBall", "1|3");
        PlayerPrefs::SetString("UnlockedRoad", "1");
        // Each song is path, percent, stars and best score, with songs joined by bars. The second
        // song carries a best score of -1, which has to come back as -1 and not as 0.
        PlayerPrefs::SetString("SongScore", "a.mp3,0.5,2,900|b.mp3,0,0,-1");
        // The second field is the step that the version 3 upgrade sets back to 0, and the fourth
        // is the text that loads into IsDone.
        PlayerPrefs::SetString("Chanllenged", "a.mp3,1,0,True,3,2");
        PlayerPrefs::SetInt("CurrBall", 3);
        PlayerPrefs::SetInt("Language", 2);
        PlayerPrefs::SetInt("VIP", 0);
        PlayerPrefs::SetInt("PlayerDataVersion", 3);
        PlayerPrefs::SetInt("rc_MaxLive", 12);
        PlayerPrefs::SetInt("achi-PLAY_COUNT", 5);
    }
};

TEST_F(LoadTest, FirstLaunchWritesAFreshSave) {
    engine::LogCapture log;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();

    EXPECT_EQ(PlayerPrefs::GetString("OKIE"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamond"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), 15);
    // The fallback of 99 tells a stored value from a missing key: if the fresh save left the key
    // out, the read would give 99 and the check would fail.
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftReceived", 99), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftUnlocked", 99), 0);
    EXPECT_EQ(PlayerPrefs::GetString("CheckDailyGiftTime"), "1804636800");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrBall"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedBall", "unset"), "unset");  // selected, not owned
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedRoad"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrRoad"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ADSOn"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Infinite24hLive"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDataVersion"), 3);
    EXPECT_EQ(pd.Gold, 150);
    EXPECT_EQ(pd.Live, 15);
    EXPECT_EQ(pd.DailyGiftReceived, -1);
    EXPECT_TRUE(GSetting::IsFirstPlay);
    EXPECT_TRUE(pd.isStartCountDown);
    EXPECT_TRUE(pd.isLoadPlayerDataDone);
    EXPECT_EQ(log.Count("Cannot load the save (no save yet): a fresh save is written"), 1);
    EXPECT_EQ(log.Count("First Load Player Data"), 1);
}

TEST_F(LoadTest, DevelopmentBuildsStartRich) {
    // The fixture sets IsRelease to true, so this has to be switched before the load, which picks
    // the starting amounts.
    GSetting::IsRelease = false;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();
    EXPECT_EQ(pd.Gold, 8999);
    EXPECT_EQ(pd.Diamond, 8999);
    EXPECT_EQ(pd.Live, 899);
}

TEST_F(LoadTest, AWrittenSaveLoadsBackAsStored) {
    WriteGoodSave();
    engine::LogCapture log;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();

    EXPECT_FALSE(GSetting::IsFirstPlay);
    EXPECT_EQ(pd.Gold, 321);
    EXPECT_EQ(pd.Diamond, 7);
    EXPECT_EQ(pd.Live, 6);  // two whole refill intervals passed while away
    // The stamp was 300.5 s old and two lives were added, 4 + 2 = 6. The stamp then stands at the
    // pinned noon, 1804636800 + 43200 = 1804680000, so the odd half second is not carried over.
    EXPECT_DOUBLE_EQ(pd.LastTimeAddLive, kMidnight + 12 * 3600);
    EXPECT_EQ(pd.UnlockedLevel, (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_EQ(pd.UnlockedBall, (std::vector<int>{1, 3}));
    ASSERT_EQ(pd.ListSongScore.size(), 2u);
    EXPECT_FLOAT_EQ(pd.ListSongScore[0].Percent, 0.5f);
    EXPECT_EQ(pd.GetSongBestScore("b.mp3"), -1);
    ASSERT_EQ(pd.ListChallenged.size(), 1u);
    EXPECT_TRUE(pd.ListChallenged[0].IsDone);
    EXPECT_EQ(pd.CurrBall, 3);
    EXPECT_EQ(pd.Language, Language::French);
    EXPECT_EQ(PlayerPrefs::GetInt("rc_MaxLive"), 12);  // nothing of other subsystems is touched
    EXPECT_TRUE(log.Contains("Normal Load Player Data"));
    EXPECT_TRUE(log.Contains("UnlockedBall = 1|3"));
    EXPECT_FALSE(log.Contains("Cannot load the save"));
}

// Calls NormalLoad directly instead of going through LoadAllValue. Diamonds and lives of -3 become
// 0 in the field and are written back as 0, while a gold of -3 passes through unchanged in both
// places.
TEST_F(LoadTest, NegativeLivesAndDiamondsLoadAsZeroButGoldIsKept) {
    WriteGoodSave();
    PlayerPrefs::SetInt("PlayerLive", -3);
    PlayerPrefs::SetInt("PlayerDiamond", -3);
    PlayerPrefs::SetInt("PlayerGold", -3);
    PlayerData& pd = MakePlayerData();
    pd.NormalLoad();
    EXPECT_EQ(pd.Diamond, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamond", 99), 0);
    EXPECT_EQ(pd.Live, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive", 99), 0);
    EXPECT_EQ(pd.Gold, -3);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), -3);
}

struct BrokenCase {
    const char* key;
    const char* text;
    const char* named;  // what the log line names
};

// Inherits WriteGoodSave from LoadTest and takes one BrokenCase per run. Since the rest of the
// save is good, the one key set afterwards is what makes the load fail.
class BrokenSaveTest : public LoadTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSaveTest, GivesAFreshSaveWithOneClearLine) {
    WriteGoodSave();
    // Replaces a key of the good save, or adds it where that save has none, as with
    // UnlockedEventSong and Infinite24hLive.
    PlayerPrefs::SetString(GetParam().key, GetParam().text);
    engine::LogCapture log;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();

    EXPECT_TRUE(GSetting::IsFirstPlay);
    EXPECT_EQ(pd.Gold, 150);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), 150);
    EXPECT_FALSE(PlayerPrefs::HasKey("rc_MaxLive"));  // the whole store starts over
    EXPECT_EQ(PlayerPrefs::GetInt("achi-PLAY_COUNT", 99), 0);  // counters are written again from 0
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedLevel"), "");
    int lines = 0;
    // Other log lines are skipped. Each line that reports the failure must name the broken key,
    // and the count after the loop must be exactly one, so a load that reports the same failure
    // twice does not pass.
    for (const auto& line : log.lines()) {
        if (line.find("Cannot load the save") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.find(GetParam().named), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
}

// The cases cover a wrong marker, an empty or non-numeric list entry, a record with too few
// fields, a word where a number belongs and a decimal comma. The marker case expects the word
// "marker" in the log, while the others expect the key itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSaveTest,
    ::testing::Values(BrokenCase{"OKIE", "OK", "marker"}, BrokenCase{"UnlockedBall", "1||2", "UnlockedBall"},
                      BrokenCase{"UnlockedRoad", "1|x", "UnlockedRoad"},
                      BrokenCase{"SongScore", "a.mp3,0.5,2", "SongScore"},
                      BrokenCase{"SongScore", "a.mp3,half,2,900", "SongScore"},
                      BrokenCase{"UnlockedEventSong", "Name,e.mp3", "UnlockedEventSong"},
                      BrokenCase{"PlayerLastTimeAddLive", "yesterday", "PlayerLastTimeAddLive"},
                      BrokenCase{"Chanllenged", "a.mp3,one,0,True,0,0", "Chanllenged"},
                      BrokenCase{"Infinite24hLive", "1,5", "Infinite24hLive"}));

TEST_F(LoadTest, NothingReadBeforeTheFailureLeaksIntoTheFreshSave) {
    // Read before the broken key: plenty of lives and an unlimited period still running. Had
    // they stayed, the fresh save's 15 lives would count as a spend inside the period and
    // never be written.
    WriteGoodSave();
    PlayerPrefs::SetInt("PlayerLive", 50);
    // Two days after midnight is a day and a half after the pinned noon, so the period is still
    // running when the load reads it.
    PlayerPrefs::SetString("Infinite24hLive", std::to_string(static_cast<long long>(kMidnight + 2 * kDay)));
    PlayerPrefs::SetString("TimeResetFreeGold", "broken");
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();
    EXPECT_EQ(pd.Live, 15);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), 15);
    EXPECT_DOUBLE_EQ(pd.Infinite24hLive, 0);
    EXPECT_FALSE(pd.isInfiniteLive());
}

TEST_F(LoadTest, AFreshSaveOnDiskSurvivesAReopen) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("save-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "prefs.db").string();
    PlayerPrefs::Open(file);
    MakePlayerData().LoadAllValue();
    // Closing and opening again makes the checks below read what reached the disk, not what was
    // still held in memory.
    PlayerPrefs::Close();

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString("OKIE"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDataVersion"), 3);
    // The store is closed before its folder is removed. The checks above are EXPECT and not
    // ASSERT, so this cleanup is reached even when one of them fails.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(LoadTest, TheTestSwitchWipesTheStoreOnTheFirstFrame) {
    WriteGoodSave();
    GSetting::IsTest = true;
    MakePlayerData();
    // Creating the component is followed by one frame before the check, because the wipe is
    // expected on that frame. It clears the whole store, including the foreign key rc_MaxLive.
    world.Frame(0.02);
    EXPECT_FALSE(PlayerPrefs::HasKey("OKIE"));
    EXPECT_FALSE(PlayerPrefs::HasKey("rc_MaxLive"));
}

TEST_F(LoadTest, TheFirstCopyStaysTheInstance) {
    PlayerData& first = MakePlayerData();
    // The second component is created and its reference dropped; it must not take over Instance
    // from the first.
    MakePlayerData();
    EXPECT_EQ(PlayerData::Instance.get(), &first);
}

// ---------------------------------------------------------------- upgrades

class UpgradeTest : public LoadTest {
protected:
    // A small catalogue in which levels 1, 2 and 3 stand for three paths, so an upgrade can look
    // up the path for a stored level number.
    UpgradeTest() {
        GSetting::ListSong = {MakeSong("one.mp3", 1), MakeSong("two.mp3", 2), MakeSong("three.mp3", 3)};
    }
};

// Numeric entries turn into paths and keep their order, the repeated "2" collapses into one entry,
// and an entry that is already a path stays as it is. The list comes from the field, as no
// UnlockedLevel key is set here.
TEST_F(UpgradeTest, VersionOneLevelsBecomePaths) {
    PlayerData& pd = MakePlayerData();
    pd.UnlockedLevel = {"1", "2", "2", "tutorial.mp3"};  // the catalogue unlocks by path before the upgrade
    // In this old format the scores sit under the Language key, with a level in place of the path.
    // "3,0,0,-1" moves to SongScore as "three.mp3,0,0,-1", and Language is then rewritten as the
    // number 0.
    PlayerPrefs::SetString("Language", "1,0.5,3,1200|3,0,0,-1");
    pd.UpdateVersion(1);
    EXPECT_EQ(pd.UnlockedLevel, (std::vector<std::string>{"one.mp3", "two.mp3", "tutorial.mp3"}));
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedLevel"), "one.mp3|two.mp3|tutorial.mp3");
    EXPECT_EQ(PlayerPrefs::GetString("SongScore"), "one.mp3,0.5,3,1200|three.mp3,0,0,-1");
    EXPECT_EQ(PlayerPrefs::GetInt("Language", 99), 0);
    EXPECT_EQ(pd.GetSongStar("one.mp3"), 3);
}

// Level 1 could be converted but level 9 could not, and the step still leaves the list, both keys
// and the field as they were. A half-converted save would mix levels and paths.
TEST_F(UpgradeTest, AnUnknownLevelEndsTheStepBeforeAnythingIsWritten) {
    PlayerData& pd = MakePlayerData();
    pd.UnlockedLevel = {"1", "9"};
    PlayerPrefs::SetString("UnlockedLevel", "1|9");
    PlayerPrefs::SetString("Language", "1,0.5,3,1200");
    engine::LogCapture log;
    pd.UpdateVersion(1);
    EXPECT_TRUE(log.Contains("no catalogue song has level 9"));
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedLevel"), "1|9");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "1,0.5,3,1200");
    EXPECT_EQ(pd.UnlockedLevel, (std::vector<std::string>{"1", "9"}));
}

// Level 3 is looked up in the catalogue, and the path replaces it in the store and in the field
// alike.
TEST_F(UpgradeTest, VersionTwoLastSongLevelBecomesAPath) {
    PlayerData& pd = MakePlayerData();
    PlayerPrefs::SetString("LastSongId", "3");
    pd.UpdateVersion(2);
    EXPECT_EQ(PlayerPrefs::GetString("LastSongId"), "three.mp3");
    EXPECT_EQ(pd.LastSongId, "three.mp3");
}

TEST_F(UpgradeTest, VersionThreeRestartsEveryChallengeStep) {
    PlayerData& pd = MakePlayerData();
    // Only the second field of each record changes, 4 to 0 and 2 to 0; the path, the done flag and
    // the other numbers keep their values.
    PlayerPrefs::SetString("Chanllenged", "one.mp3,4,2,True,3,3|two.mp3,2,2,False,1,0");
    pd.UpdateVersion(3);
    EXPECT_EQ(PlayerPrefs::GetString("Chanllenged"), "one.mp3,0,2,True,3,3|two.mp3,0,2,False,1,0");
    EXPECT_EQ(pd.ListChallenged.size(), 2u);
    pd.UpdateVersion(7);  // not a version: nothing happens
    EXPECT_EQ(PlayerPrefs::GetString("Chanllenged"), "one.mp3,0,2,True,3,3|two.mp3,0,2,False,1,0");
}

}  // namespace
