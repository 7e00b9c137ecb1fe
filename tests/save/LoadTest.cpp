/*
 * Checks how PlayerData loads its save: a first launch writes defaults, a stored save is read
 * back, unreadable values are replaced one by one, and older layouts are upgraded. Most tests fill
 * PlayerPrefs, make a PlayerData, run a load or an upgrade step, and compare its fields with what
 * the store holds afterwards. The mending tests need a store on disk, because the load copies it
 * aside before it replaces a bad value. Times are compared with the fixture's fixed clock, which
 * stands at noon, 12 hours after kMidnight.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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
        // Stored as text with a fraction. The distance to now covers two whole refill intervals
        // and a remainder, so a load has to turn the 4 lives into 6.
        PlayerPrefs::SetString("PlayerLastTimeAddLive", "1804679699.5");  // 300.5 s before now
        PlayerPrefs::SetInt("DailyGiftReceived", 1);
        PlayerPrefs::SetInt("DailyGiftUnlocked", 1);
        PlayerPrefs::SetString("CheckDailyGiftTime", std::to_string(static_cast<long long>(kMidnight)));
        PlayerPrefs::SetString("UnlockedLevel", "a.mp3|b.mp3");
        PlayerPrefs::SetString("UnlockedBall", "1|3");
        PlayerPrefs::SetString("UnlockedRoad", "1");
        // The four fields are path, percent, stars and best score; b.mp3 has the score -1, which
        // must come back as it is.
        PlayerPrefs::SetString("SongScore", "a.mp3,0.5,2,900|b.mp3,0,0,-1");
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
    // The default of 99 tells a stored value from a missing key: without it, a 0 read back could
    // mean either.
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftReceived", 99), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyGiftUnlocked", 99), 0);
    // Midnight of the current day, not the moment of the launch: now is 1804680000, and 43200 s
    // less gives 1804636800.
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
    // The load first reports why there is nothing to read and then takes the first-launch path,
    // one time each.
    EXPECT_EQ(log.Count("Cannot load the save (no save yet): a fresh save is written"), 1);
    EXPECT_EQ(log.Count("First Load Player Data"), 1);
}

TEST_F(LoadTest, DevelopmentBuildsStartRich) {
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
    // The refill moves this time up to now. The part of an interval left over after the two whole
    // ones is not carried on to the next life.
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
    // rc_MaxLive shares the store but is not a save key, so a load must leave it as found.
    EXPECT_EQ(PlayerPrefs::GetInt("rc_MaxLive"), 12);  // nothing of other subsystems is touched
    EXPECT_TRUE(log.Contains("Normal Load Player Data"));
    EXPECT_TRUE(log.Contains("UnlockedBall = 1|3"));
    EXPECT_FALSE(log.Contains("Cannot load the save"));
}

TEST_F(LoadTest, NegativeLivesAndDiamondsLoadAsZeroButGoldIsKept) {
    WriteGoodSave();
    PlayerPrefs::SetInt("PlayerLive", -3);
    PlayerPrefs::SetInt("PlayerDiamond", -3);
    PlayerPrefs::SetInt("PlayerGold", -3);
    PlayerData& pd = MakePlayerData();
    // NormalLoad is called directly, so the test covers the reading path without the choice that
    // LoadAllValue makes between a fresh and an existing save.
    pd.NormalLoad();
    EXPECT_EQ(pd.Diamond, 0);
    // Lives and diamonds are corrected in the store as well as in memory; 99 would show up if the
    // key had been removed instead.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamond", 99), 0);
    EXPECT_EQ(pd.Live, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive", 99), 0);
    // Gold is the exception: -3 stays in memory and in the store, so a clamp added for all
    // balances alike would break this.
    EXPECT_EQ(pd.Gold, -3);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), -3);
}

// ---------------------------------------------------------------- unreadable values

// A store on disk, so a copy can be kept beside it.
class MendTest : public LoadTest {
protected:
    // dir and file are initialised before this body runs, so the folder exists when the store is
    // opened. The good save is written after Open, so that it goes to the file.
    MendTest() {
        PlayerPrefs::Open(file);
        WriteGoodSave();
    }
    // The store is closed before its folder is removed. The error_code overload of remove_all
    // reports a failure without throwing, which matters in a destructor.
    ~MendTest() override {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Lists the copies by their name, prefs.db.broken- and a suffix. Names with -wal are skipped,
    // so that a write-ahead log beside a copy does not count as another copy.
    std::vector<std::string> Kept() const {
        std::vector<std::string> out;
        for (auto& entry : std::filesystem::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos)
                out.push_back(entry.path().string());
        }
        return out;
    }

    // Every key of the good save as the store holds it now ("int:7", "text:a|b", "-").
    static std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> out;
        for (const char* key : kGoodSaveKeys) {
            // The type is part of the snapshot: an integer 321 gives int:321 and the text 321
            // gives text:321, so a value stored back with the wrong type is noticed.
            if (auto i = PlayerPrefs::FindInt(key))
                out[key] = "int:" + std::to_string(*i);
            else if (auto t = PlayerPrefs::FindString(key))
                out[key] = "text:" + *t;
            else
                out[key] = "-";
        }
        return out;
    }

    // The good save's keys, and the ones it leaves out that a bad value may bring in.
    static constexpr const char* kGoodSaveKeys[] = {"OKIE",
                                                    "PlayerGold",
                                                    "PlayerDiamond",
                                                    "PlayerLive",
                                                    "PlayerLastTimeAddLive",
                                                    "DailyGiftReceived",
                                                    "DailyGiftUnlocked",
                                                    "CheckDailyGiftTime",
                                                    "UnlockedLevel",
                                                    "UnlockedBall",
                                                    "UnlockedRoad",
                                                    "SongScore",
                                                    "Chanllenged",
                                                    "CurrBall",
                                                    "Language",
                                                    "VIP",
                                                    "PlayerDataVersion",
                                                    "rc_MaxLive",
                                                    "achi-PLAY_COUNT",
                                                    "UnlockedEventSong",
                                                    "Infinite24hLive",
                                                    "TimeResetFreeGold",
                                                    "TimeResetFreeDiamon"};

    // Process id and test name together make the folder unique, so tests run in parallel do not
    // share a store. This member must stay above file, whose initialiser creates the folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("mend-test-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = [this] {
        std::filesystem::create_directories(dir);
        return (dir / "prefs.db").string();
    }();
};

struct BadValue {
    const char* key;
    const char* text;                      // stored in place of the good value
    const char* mended;                    // what the key holds after the load, as Snapshot() writes it
    std::vector<std::string> alsoChanged;  // keys the default itself moves on (refill, streak)
};

// GoogleTest finds this by the type of its argument, so it has to stay in BadValue's namespace. A
// failing case is then named by key and text.
void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.key << " = \"" << c.text << "\"";
}

class UnreadableValue : public MendTest, public ::testing::WithParamInterface<BadValue> {};

// Runs the same load twice, on a good save and on one with a single bad value, and compares all
// the watched keys. That way a mend that also disturbs a neighbouring key fails, without a
// hand-written list of good results.
TEST_P(UnreadableValue, IsMendedAloneAfterTheStoreIsCopiedAside) {
    const BadValue& c = GetParam();
    // What an undamaged save holds after its load, for every key but the bad one.
    MakePlayerData().LoadAllValue();
    std::map<std::string, std::string> expected = Snapshot();
    // The first load has changed the store, for instance by adding lives, so the file is removed
    // and written anew. Both loads then start from the same values. The store has to be closed
    // before its file goes.
    PlayerPrefs::Close();
    std::filesystem::remove(file);
    PlayerPrefs::Open(file);
    WriteGoodSave();
    // The marker stands for a missing key. A save without its OKIE key but with other save keys
    // counts as damaged, not as a first launch.
    if (std::string(c.text) == "<deleted>")
        PlayerPrefs::DeleteKey(c.key);
    else
        PlayerPrefs::SetString(c.key, c.text);
    // Taken after the damage and before the load, as this is what the copy set aside must hold.
    const std::map<std::string, std::string> found = Snapshot();

    engine::LogCapture log;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();

    EXPECT_FALSE(GSetting::IsFirstPlay);
    std::map<std::string, std::string> now = Snapshot();
    EXPECT_EQ(now[c.key], c.mended);
    expected[c.key] = c.mended;
    // These keys are set equal on both sides, which takes them out of the comparison. Example: a
    // bad PlayerLastTimeAddLive becomes now, so no refill interval has passed and the two lives
    // gained by the good save are not due.
    for (const auto& key : c.alsoChanged) now[key] = expected[key];
    EXPECT_EQ(now, expected);
    // Gold serves as a sign that the rest of the save was loaded, except in the case where gold
    // itself is the bad value.
    if (std::string(c.key) != "PlayerGold") {
        EXPECT_EQ(pd.Gold, 321);
    }

    // The copy holds the store as found, bad value and all.
    std::vector<std::string> kept = Kept();
    // An assertion that stops the test, since kept[0] is used from here on.
    ASSERT_EQ(kept.size(), 1u);
    // Snapshot reads whichever store is open, so the live one is closed and the copy opened in its
    // place.
    PlayerPrefs::Close();
    PlayerPrefs::Open(kept[0]);
    EXPECT_EQ(Snapshot(), found);

    // One line is expected in all, and it must name the damaged key; a second line would mean that
    // a good value was taken for a bad one.
    int lines = 0;
    for (const auto& line : log.lines()) {
        if (line.find("Unreadable save value") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.find(std::string("value ") + c.key + " ("), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(log.Count("copied aside as " + kept[0]), 1);
    EXPECT_FALSE(log.Contains("a fresh save is written"));
}

// The cases cover a missing key, a text under an integer key, a wrong number of fields, empty list
// entries, and times that are no number or out of range. One bad entry costs the whole list: 1|x
// becomes an empty text, not 1. The text 321 under PlayerGold is mended to 0, because the stored
// type counts and the digits are not converted. The two default times are now, 1804680000, and the
// midnight before it, 1804636800.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableValue,
    ::testing::Values(
        BadValue{"OKIE", "OK", "text:0", {}}, BadValue{"OKIE", "<deleted>", "text:0", {}},
        BadValue{"UnlockedBall", "x", "text:", {}}, BadValue{"UnlockedBall", "1||2", "text:", {}},
        BadValue{"UnlockedRoad", "1|x", "text:", {}}, BadValue{"SongScore", "a.mp3,0.5,2", "text:", {}},
        BadValue{"SongScore", "a.mp3,half,2,900", "text:", {}},
        BadValue{"UnlockedEventSong", "Name,e.mp3", "text:", {}},
        BadValue{"Chanllenged", "a.mp3,one,0,True,0,0", "text:", {}},
        BadValue{"PlayerLastTimeAddLive", "yesterday", "text:1804680000", {"PlayerLive"}},
        BadValue{"CheckDailyGiftTime",
                 "1.79868e+19",
                 "text:1804636800",
                 {"DailyGiftReceived", "DailyGiftUnlocked"}},
        BadValue{"CheckDailyGiftTime", "nan", "text:1804636800", {"DailyGiftReceived", "DailyGiftUnlocked"}},
        BadValue{"Infinite24hLive", "1,5", "text:0", {}},
        BadValue{"TimeResetFreeGold", "broken", "text:0", {}},
        BadValue{"TimeResetFreeDiamon", "1e300", "text:0", {}}, BadValue{"PlayerGold", "321", "int:0", {}}));

TEST_F(MendTest, EveryUnreadableValueIsNamedAndOneCopyIsKept) {
    PlayerPrefs::SetString("UnlockedBall", "1|x");
    PlayerPrefs::SetString("TimeResetFreeGold", "soon");
    engine::LogCapture log;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();
    EXPECT_TRUE(log.Contains("Unreadable save value UnlockedBall (UnlockedBall: \"x\" is not an integer)"));
    EXPECT_TRUE(log.Contains("Unreadable save value TimeResetFreeGold"));
    // Two values are bad, but the store is copied once per load, before the first of them is
    // replaced.
    EXPECT_EQ(Kept().size(), 1u);
    EXPECT_EQ(pd.Gold, 321);
    EXPECT_EQ(pd.UnlockedRoad, std::vector<int>{1});
}

// The copy is the condition for overwriting. If it cannot be made, the defaults live in memory for
// this launch and the store keeps the bad text, so nothing is lost that has no copy.
TEST_F(MendTest, WithoutACopyTheBadValueStaysStoredForALaterLaunch) {
    PlayerPrefs::SetString("UnlockedBall", "1|x");
    PlayerPrefs::SetInt("CurrRoad", 0);
    PlayerPrefs::SetString("CurrRoad", "2");  // an integer key holding a text
    // Every name a copy could take in the next seconds is taken.
    const std::time_t now = std::time(nullptr);
    // Covers 7 seconds, from one before now to five after, with 1000 names each: the plain one for
    // i = 1, then -2 up to -1000. The load has to run within that time, or it would find a free
    // name. Each temporary ofstream creates an empty file and closes it at once.
    for (std::time_t t = now - 1; t <= now + 5; ++t) {
        const std::string base = file + ".broken-" + std::to_string(static_cast<long long>(t));
        for (int i = 1; i <= 1000; ++i) std::ofstream(i == 1 ? base : base + "-" + std::to_string(i));
    }
    engine::LogCapture log;
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();
    EXPECT_TRUE(log.Contains("Cannot copy preferences file " + file + " aside (no free name beside it)"));
    EXPECT_TRUE(
        log.Contains("Unreadable save value UnlockedBall (UnlockedBall: \"x\" is not an integer): it takes "
                     "its default for this launch only"));
    EXPECT_TRUE(
        log.Contains("Unreadable save value CurrRoad (not stored as an integer): it takes its default for "
                     "this launch only"));
    // Both defaults are in use, an empty list and road 1, while the last two checks find the old
    // texts still stored.
    EXPECT_EQ(pd.UnlockedBall, std::vector<int>{});
    EXPECT_EQ(pd.CurrRoad, 1);
    EXPECT_EQ(pd.Gold, 321);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedBall"), "1|x");
    EXPECT_EQ(PlayerPrefs::GetString("CurrRoad"), "2");
}

TEST_F(LoadTest, AFreshSaveResetsWhatAnEarlierLoadRead) {
    // Plenty of lives and an unlimited period still running. Had they stayed, the fresh save's
    // 15 lives would count as a spend inside the period and never be written.
    WriteGoodSave();
    PlayerPrefs::SetInt("PlayerLive", 50);
    // Ends at midnight two days on, a day and a half after now, so the period is still running
    // when the save is read.
    PlayerPrefs::SetString("Infinite24hLive", std::to_string(static_cast<long long>(kMidnight + 2 * kDay)));
    PlayerData& pd = MakePlayerData();
    pd.NormalLoad();
    ASSERT_TRUE(pd.isInfiniteLive());
    // Called on the same object that has just read the old save, so its fields hold 50 lives and
    // the running period at this point.
    pd.FirstLoad();
    EXPECT_EQ(pd.Live, 15);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), 15);
    EXPECT_DOUBLE_EQ(pd.Infinite24hLive, 0);
    EXPECT_FALSE(pd.isInfiniteLive());
}

TEST_F(LoadTest, KeysOfOtherSubsystemsAloneAreNoSave) {
    // A store that is not empty is still a first launch if none of its keys belong to the save.
    PlayerPrefs::SetInt("rc_MaxLive", 12);
    PlayerData& pd = MakePlayerData();
    pd.LoadAllValue();
    EXPECT_TRUE(GSetting::IsFirstPlay);
    EXPECT_EQ(pd.Gold, 150);
}

TEST_F(LoadTest, AFreshSaveOnDiskSurvivesAReopen) {
    auto dir = std::filesystem::temp_directory_path() / ("save-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "prefs.db").string();
    PlayerPrefs::Open(file);
    MakePlayerData().LoadAllValue();
    PlayerPrefs::Close();

    // The store is closed and opened again, so the values below come from the file and not from
    // memory.
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString("OKIE"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLive"), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDataVersion"), 3);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(LoadTest, TheTestSwitchWipesTheStoreOnTheFirstFrame) {
    WriteGoodSave();
    // The wipe belongs to the first frame and not to the creation of the object, hence the Frame
    // call before the checks. It clears the whole store, including rc_MaxLive, which a load leaves
    // alone.
    GSetting::IsTest = true;
    MakePlayerData();
    world.Frame(0.02);
    EXPECT_FALSE(PlayerPrefs::HasKey("OKIE"));
    EXPECT_FALSE(PlayerPrefs::HasKey("rc_MaxLive"));
}

TEST_F(LoadTest, TheFirstCopyStaysTheInstance) {
    PlayerData& first = MakePlayerData();
    MakePlayerData();
    // The second object is made while the first still exists, and Instance must not move over to
    // it.
    EXPECT_EQ(PlayerData::Instance.get(), &first);
}

// ---------------------------------------------------------------- upgrades

class UpgradeTest : public LoadTest {
protected:
    // The catalogue that the upgrade steps use to turn a level number into a path: 1 is one.mp3, 2
    // is two.mp3, 3 is three.mp3.
    UpgradeTest() {
        GSetting::ListSong = {MakeSong("one.mp3", 1), MakeSong("two.mp3", 2), MakeSong("three.mp3", 3)};
    }
};

TEST_F(UpgradeTest, VersionOneLevelsBecomePaths) {
    PlayerData& pd = MakePlayerData();
    pd.UnlockedLevel = {"1", "2", "2", "tutorial.mp3"};  // the catalogue unlocks by path before the upgrade
    // The version 1 step reads song scores from the Language key, as text. It moves them to
    // SongScore with paths for levels, then stores Language as the integer 0.
    PlayerPrefs::SetString("Language", "1,0.5,3,1200|3,0,0,-1");
    pd.UpdateVersion(1);
    // Levels are translated in order and the repeated 2 is dropped. An entry that is a path
    // already, such as tutorial.mp3, passes through unchanged.
    EXPECT_EQ(pd.UnlockedLevel, (std::vector<std::string>{"one.mp3", "two.mp3", "tutorial.mp3"}));
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedLevel"), "one.mp3|two.mp3|tutorial.mp3");
    EXPECT_EQ(PlayerPrefs::GetString("SongScore"), "one.mp3,0.5,3,1200|three.mp3,0,0,-1");
    EXPECT_EQ(PlayerPrefs::GetInt("Language", 99), 0);
    EXPECT_EQ(pd.GetSongStar("one.mp3"), 3);
}

TEST_F(UpgradeTest, AnUnknownLevelEndsTheStepBeforeAnythingIsWritten) {
    PlayerData& pd = MakePlayerData();
    // Level 1 could be translated but 9 is not in the catalogue. All levels have to be resolved
    // before the first write, or the save would end up half in numbers and half in paths.
    pd.UnlockedLevel = {"1", "9"};
    PlayerPrefs::SetString("UnlockedLevel", "1|9");
    PlayerPrefs::SetString("Language", "1,0.5,3,1200");
    engine::LogCapture log;
    pd.UpdateVersion(1);
    EXPECT_TRUE(log.Contains("no catalogue song has level 9"));
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedLevel"), "1|9");
    // The scores stay under Language too, so the step can run again on the same data once the
    // catalogue knows the level.
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "1,0.5,3,1200");
    EXPECT_EQ(pd.UnlockedLevel, (std::vector<std::string>{"1", "9"}));
}

TEST_F(UpgradeTest, VersionTwoLastSongLevelBecomesAPath) {
    PlayerData& pd = MakePlayerData();
    PlayerPrefs::SetString("LastSongId", "3");
    pd.UpdateVersion(2);
    // The step updates the store and the field together; the level 3 has become its path in both.
    EXPECT_EQ(PlayerPrefs::GetString("LastSongId"), "three.mp3");
    EXPECT_EQ(pd.LastSongId, "three.mp3");
}

TEST_F(UpgradeTest, VersionThreeRestartsEveryChallengeStep) {
    PlayerData& pd = MakePlayerData();
    PlayerPrefs::SetString("Chanllenged", "one.mp3,4,2,True,3,3|two.mp3,2,2,False,1,0");
    pd.UpdateVersion(3);
    // Only the second field is reset, 4 and 2 becoming 0; the paths, the True and False marks and
    // the other numbers stay as they were.
    EXPECT_EQ(PlayerPrefs::GetString("Chanllenged"), "one.mp3,0,2,True,3,3|two.mp3,0,2,False,1,0");
    EXPECT_EQ(pd.ListChallenged.size(), 2u);
    pd.UpdateVersion(7);  // not a version: nothing happens
    EXPECT_EQ(PlayerPrefs::GetString("Chanllenged"), "one.mp3,0,2,True,3,3|two.mp3,0,2,False,1,0");
}

}  // namespace
