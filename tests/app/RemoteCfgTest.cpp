/*
 * Checks the remote settings table: the built-in defaults, the overrides read from PlayerPrefs
 * when the table starts, and the texts merged in while it runs. MakeTable builds a RemoteCfg in
 * the world, and the tests read it through static getters that go to RemoteCfg::instance, or to
 * built-in values when there is none. Saving and the end of loading are requested by flags that
 * the next world.Frame acts on. PlayerPrefs, the registered texts and RemoteCfg::loaded are shared
 * by the whole process, so the fixture resets them around each of its tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "data/Configuration.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Has no slash at the end. The defaults add their own, so ConfigPath is this text plus "/".
const std::string kServer = "https://cdn.example";
const std::string kAdKey = "placeholder-key";
// These three texts are registered under the names of their keys, and the table must take them
// over unchanged as defaults.
const std::string kSongConfigText = R"([{"Path":"a.mp3"}])";
const std::string kNoteEventText = R"([{"Step":1}])";
const std::string kSongEventText = R"([{"Path":"event.mp3"}])";

// I, F and S fix which type a RemoteValue holds. The type matters as much as the number, because
// equality and the getters both tell an int from a float.
RemoteValue I(int v) {
    return v;
}
// The float parameter lets the table below use plain literals: 0.2 is a double, is narrowed here
// to 0.2f, and so equals a float default of 0.2f exactly.
RemoteValue F(float v) {
    return v;
}
RemoteValue S(std::string v) {
    return v;
}

class RemoteCfgTest : public ::testing::Test {
protected:
    // Clears before the test as well as after it, since leftovers from any other test in the
    // process would act as overrides or as text assets.
    RemoteCfgTest() {
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        engine::Resources::RegisterText("SongConfig", kSongConfigText);
        engine::Resources::RegisterText("NoteEvent", kNoteEventText);
        engine::Resources::RegisterText("SongEvent", kSongEventText);
        RemoteCfg::loaded = false;
    }
    // The body runs before the members are destroyed, so the world and its table still exist while
    // the shared state is cleared.
    ~RemoteCfgTest() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::ClearRegisteredTexts();
        RemoteCfg::loaded = false;
    }

    // As a scene builder does it: settings are in place before Awake runs.
    RemoteCfg& MakeTable(const std::string& server = kServer, const std::string& name = "RemoteCfg") {
        // Holds Awake back until EndBuild. If it ran inside AddComponent, the address-based
        // defaults would be built before Server was set.
        world.BeginBuild();
        auto& cfg = engine::GameObject::Create(name).AddComponent<RemoteCfg>();
        cfg.Server = server;
        cfg.adNetworkKey = kAdKey;
        // The table is filled once this returns; tests read it without running a frame first.
        world.EndBuild();
        return cfg;
    }

    engine::World world;
};

// The number is the enum's own value, so moving or inserting a key in RemoteKey breaks the match
// between number and name.
struct KeyCase {
    int number;
    const char* name;
    RemoteValue value;
};

// Every key with its number, name, type and default for the base address kServer.
const std::vector<KeyCase> kAllKeys = {
    {0, "ConfigPath", S("https://cdn.example/")},
    {1, "DataPath", S("https://cdn.example/songs/")},
    {2, "SongPath",
     S(R"({"1":"https://cdn.example/songs/","2":"https://cdn.example/songs/","3":"https://cdn.example/songs/"})")},
    {3, "SongConfigPath", S("https://cdn.example/config/songconfig.csv")},
    {4, "NewSongConfigPath", S("https://cdn.example/config/songconfig.csv")},
    {5, "ShopConfigPath", S("https://cdn.example/config/shopconfig.csv")},
    {6, "AchievementConfigPath", S("https://cdn.example/config/achievementconfig.csv")},
    {7, "ActiveJsonSongConfig", I(0)},
    {8, "SongConfig", S(kSongConfigText)},
    {9, "LanguagePath", S("https://cdn.example/config/Localization.csv")},
    {10, "LanguageVersion", I(1)},
    {11, "ActiveDiamond", I(0)},
    {12, "ActiveMusicEvent", I(0)},
    {13, "MusicEventAfterUnlockedLevelCount", I(3)},
    {14, "NoteEventStartTime", S("2020-01-01T00:00:00.000Z")},
    {15, "NoteEventEndTime", S("2020-02-01T00:00:00.000Z")},
    {16, "NoteEvent", S(kNoteEventText)},
    {17, "SongEvent", S(kSongEventText)},
    {18, "ActiveTryPlayEventSong", I(1)},
    {19, "ActivePopularSong", I(0)},
    {20, "EndlessSpeedIncrease", F(0.2)},
    {21, "ActiveEndlessMode", I(1)},
    {22, "FingerSensitivity", F(1.5)},
    {23, "FingerSpeed", F(25)},
    {24, "CameraFollowSpeed", F(0.025)},
    {25, "CameraPosX", F(0)},
    {26, "CameraPosY", F(11)},
    {27, "CameraPosZ", F(-23)},
    {28, "CameraRotX", F(15)},
    {29, "CameraViewField", I(65)},
    {30, "LiveRecoveryMinutes", I(2)},
    {31, "Ad_DelayBeforeFirstFS", I(30)},
    {32, "Ad_DelayBetweenFS", I(30)},
    {33, "Ad_MaxGamesBetweenFS", I(10)},
    {34, "Ad_DelayBetweenRVAndFS", I(30)},
    {35, "OpenAllLevels", I(0)},
    {36, "ContinuePassByShowAds", I(3)},
    {37, "ShowAdsEndGame", I(0)},
    {38, "Continues", S("2|5|11|15|25")},
    {39, "MaxLive", I(9)},
    {40, "ContinueWaitTime", I(3)},
    {41, "StartShowContinueOnlyDiamond", I(3)},
    {42, "ActiveShowContinueOnlyAdsBeforeShowContinueOnlyDiamond", I(0)},
    {43, "ShowContinueWithoutDiamond", I(1)},
    {44, "ActiveDirectContinue", I(1)},
    {45, "MinTimeDirectContinue", F(5)},
    {46, "TimeUndeadDirectContinue", F(2)},
    {47, "DelayShowNothanks", F(1)},
    {48, "ContinueStyle", I(1)},
    {49, "ActiveTryPlay", I(1)},
    {50, "TryPlayPerAds", I(1)},
    {51, "DayResetFreeDiamond", I(1)},
    {52, "DayResetFreeGold", I(1)},
    {53, "DiamondDailyStart", I(5)},
    {54, "DiamondDailyStep", I(1)},
    {55, "DiamondDailyFiveStart", I(15)},
    {56, "DiamondDailyFiveEnd", I(20)},
    {57, "AdsOpenMisteryBox", I(1)},
    {58, "DoubleMisteryBox", I(1)},
    {59, "PreviewMisteryBox", I(0)},
    {60, "InitGold", I(150)},
    {61, "InitDiamond", I(5)},
    {62, "InitLive", I(15)},
    {63, "AdsDiamond", I(15)},
    {64, "AdsGold", I(100)},
    {65, "AdsLive", I(5)},
    {66, "MisteryRateGold", I(70)},
    {67, "MisteryRateDiamond", I(0)},
    {68, "MisteryRateLive", I(20)},
    {69, "MisteryRateNote", I(50)},
    {70, "MisteryMinGold", I(50)},
    {71, "MisteryMaxGold", I(100)},
    {72, "MisteryMinDiamond", I(0)},
    {73, "MisteryMaxDiamond", I(0)},
    {74, "MisteryMinLive", I(2)},
    {75, "MisteryMaxLive", I(5)},
    {76, "MisteryMinNote", I(2)},
    {77, "MisteryMaxNote", I(5)},
    {78, "RateAtPlayCount", I(30)},
    {79, "RateAtScore", I(1000)},
    {80, "RateAtSecondScore", I(2000)},
    {81, "NoAdsWhenEarnMisteryBox", I(1)},
    {82, "NoAdsWhenReviveAds", I(1)},
    {83, "GlobalSales", S("[]")},
    {84, "SpecialOffers", S("[]")},
    {85, "SaleAutoShow", I(1)},
    {86, "SaleAutoShowDay", I(1)},
    {87, "LastVersion", S("")},
    {88, "ForceUpdate", I(0)},
    {89, "ChallengeAutoShow", I(1)},
    {90, "ChallengeReward1", I(80)},
    {91, "ChallengeReward2", I(100)},
    {92, "ChallengeReward3",
     S(R"([{ "EarnType": "GOLD", "Earn": 150 }, { "EarnType": "LIVE", "Earn": 10 }])")},
    {93, "ActiveWhiteGate", I(0)},
    {94, "FullScreenContinueBG", I(1)},
    {95, "CameraDistance", F(25)},
    {96, "CameraAngle", F(25)},
    {97, "CurvationX", F(10)},
    {98, "CurvationY", F(30)},
    {99, "CurvationZ", F(10)},
    {100, "ActiveTouchTip", I(0)},
    {101, "RenderDistance", I(300)},
    {102, "FogEndDistance", I(300)},
    {103, "IronSourceSegment", S("")},
    {104, "iOSSuperpoweredDelay", F(0.125)},
    {105, "ActiveVibrateEarn", I(0)},
    {106, "ActiveVibrateDie", I(0)},
    {107, "ActiveVibrateJump", I(0)},
    {108, "EarnVibrateTime", I(50)},
    {109, "DieVibrateTime", I(300)},
    {110, "ActiveLongVibrate", I(0)},
    {111, "MaxTimeBetweenNoteToDectectLongVibrate", F(0.5)},
    {112, "MinNoteToPlayLongVibrate", I(3)},
    {113, "IronSourceKey", S(kAdKey)},
    {114, "ActiveHomeBackgroundMusic", I(0)},
    {115, "ActiveHotTag", I(0)},
    {116, "ActiveSongDifficult", I(1)},
    {117, "ActiveSongUnlock", I(0)},
    {118, "ActiveHomeMusicCD", I(0)},
    {119, "ActiveBall3DFake", I(0)},
};

TEST_F(RemoteCfgTest, EveryKeyHasItsNameNumberTypeAndDefault) {
    RemoteCfg& cfg = MakeTable();
    // The three counts work together: a key added to the enum without a row here, or without a
    // default in the table, fails before the values are compared.
    ASSERT_EQ(kAllKeys.size(), 120u);
    ASSERT_EQ(EnumCount<RemoteKey>(), 120u);
    EXPECT_EQ(cfg.RemoteDict.size(), 120u);
    for (const auto& c : kAllKeys) {
        SCOPED_TRACE(c.name);
        auto key = static_cast<RemoteKey>(c.number);
        // Name and key are checked in both directions, because overrides and merged entries find
        // their key by its name.
        EXPECT_EQ(EnumName(key), c.name);
        EXPECT_EQ(ParseEnum<RemoteKey>(c.name), key);
        ASSERT_EQ(cfg.RemoteDict.count(key), 1u);
        // Variant equality also compares the type: an int 0 is not a float 0.
        EXPECT_EQ(cfg.RemoteDict.at(key), c.value);
    }
}

// Reads one or more keys through each single-value getter. The two switches are stored as the ints
// 0 and 1.
TEST_F(RemoteCfgTest, TypedGettersReadTheDefaults) {
    MakeTable();
    EXPECT_EQ(RemoteCfg::GetInt(RemoteKey::MaxLive), 9);
    EXPECT_EQ(RemoteCfg::GetFloat(RemoteKey::CameraPosZ), -23.0f);
    EXPECT_EQ(RemoteCfg::GetString(RemoteKey::Continues), "2|5|11|15|25");
    EXPECT_FALSE(RemoteCfg::GetBool(RemoteKey::ActiveDiamond));
    EXPECT_TRUE(RemoteCfg::GetBool(RemoteKey::ActiveEndlessMode));

    auto mirrors = RemoteCfg::GetJson(RemoteKey::SongPath);
    // SongPath is a JSON object held as text. GetJson parses it, and its three mirrors all start
    // out with the same address.
    for (const char* m : {"1", "2", "3"}) EXPECT_EQ(mirrors.at(m), kServer + "/songs/");
    auto rewards = RemoteCfg::GetJson(RemoteKey::ChallengeReward3);
    ASSERT_TRUE(rewards.is_array());
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1]["EarnType"], "LIVE");
    EXPECT_EQ(rewards[1]["Earn"], 10);
}

// Text and JSON reads of a number come back empty, while the number and switch getters throw.
// There is no conversion even between numbers: GetFloat on the int key MaxLive throws.
TEST_F(RemoteCfgTest, WrongTypedReadsGiveNothingOrThrow) {
    MakeTable();
    EXPECT_FALSE(RemoteCfg::GetString(RemoteKey::MaxLive).has_value());
    EXPECT_FALSE(RemoteCfg::GetString(RemoteKey::CameraPosZ).has_value());
    EXPECT_TRUE(RemoteCfg::GetJson(RemoteKey::MaxLive).is_null());
    EXPECT_THROW(RemoteCfg::GetInt(RemoteKey::Continues), std::logic_error);
    EXPECT_THROW(RemoteCfg::GetInt(RemoteKey::CameraPosZ), std::logic_error);
    EXPECT_THROW(RemoteCfg::GetFloat(RemoteKey::MaxLive), std::logic_error);
    EXPECT_THROW(RemoteCfg::GetBool(RemoteKey::FingerSpeed), std::logic_error);
}

// An empty address is not a special case: the slash and the path are still appended, which leaves
// paths that begin with "/".
TEST_F(RemoteCfgTest, EmptyServerGivesBarePaths) {
    RemoteCfg& cfg = MakeTable("");
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::ConfigPath), S("/"));
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::DataPath), S("/songs/"));
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::SongPath), S(R"({"1":"/songs/","2":"/songs/","3":"/songs/"})"));
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::NewSongConfigPath), S("/config/songconfig.csv"));
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::ShopConfigPath), S("/config/shopconfig.csv"));
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::AchievementConfigPath), S("/config/achievementconfig.csv"));
    EXPECT_EQ(cfg.RemoteDict.at(RemoteKey::LanguagePath), S("/config/Localization.csv"));
}

// A base address with a quote must not break the mirror list's JSON.
TEST_F(RemoteCfgTest, MirrorListStaysValidJsonForAnyAddress) {
    // Both odd characters matter in JSON: an unescaped quote would end the text early, and a
    // backslash followed by x is not a valid escape.
    MakeTable(R"(https://odd"host\x)");
    auto mirrors = RemoteCfg::GetJson(RemoteKey::SongPath);
    ASSERT_TRUE(mirrors.is_object());
    EXPECT_EQ(mirrors.at("2"), R"(https://odd"host\x/songs/)");
}

// The type held in stored picks the PlayerPrefs setter, so a case can save a value under a type
// that its key does not have.
struct OverrideCase {
    const char* what;
    const char* prefKey;
    RemoteValue stored;
    RemoteKey key;
    RemoteValue expected;
};

// An override counts only if it was saved with the key's own type. The text "5" under rc_MaxLive
// is ignored and the default 9 stays, though it could be read as a number.
TEST_F(RemoteCfgTest, OverridesAreReadByTheKeysType) {
    const OverrideCase cases[] = {
        {"int override", "rc_MaxLive", I(5), RemoteKey::MaxLive, I(5)},
        {"switch on", "rc_ActiveDiamond", I(1), RemoteKey::ActiveDiamond, I(1)},
        {"switch at 2", "rc_ActiveDiamond", I(2), RemoteKey::ActiveDiamond, I(2)},
        {"float override", "rc_CameraPosZ", F(-10.5f), RemoteKey::CameraPosZ, F(-10.5f)},
        {"text override", "rc_Continues", S("1|2"), RemoteKey::Continues, S("1|2")},
        {"text for an int key", "rc_MaxLive", S("5"), RemoteKey::MaxLive, I(9)},
        {"int for a float key", "rc_CameraPosZ", I(3), RemoteKey::CameraPosZ, F(-23.0f)},
        {"float for an int key", "rc_MaxLive", F(5.0f), RemoteKey::MaxLive, I(9)},
        {"int for a text key", "rc_Continues", I(4), RemoteKey::Continues, S("2|5|11|15|25")},
        {"name must match exactly", "rc_maxlive", I(5), RemoteKey::MaxLive, I(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, rc_MaxLive from the first case would still be there and would spoil later
        // cases that expect the default 9.
        engine::PlayerPrefs::DeleteAll();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branches must be chosen at compile time: v has one fixed type in each
                // instantiation, and passing a string to SetInt would not compile.
                if constexpr (std::is_same_v<T, int>)
                    engine::PlayerPrefs::SetInt(c.prefKey, v);
                else if constexpr (std::is_same_v<T, float>)
                    engine::PlayerPrefs::SetFloat(c.prefKey, v);
                else
                    engine::PlayerPrefs::SetString(c.prefKey, v);
            },
            c.stored);
        // Made after the preference is stored, because the table reads its overrides as it starts.
        RemoteCfg& cfg = MakeTable();
        EXPECT_EQ(cfg.RemoteDict.at(c.key), c.expected);
        // The table has to be gone before the next case. Otherwise the next one would count as a
        // later copy and remove itself, and the old values would be checked again.
        engine::Destroy(&cfg.gameObject());
        world.Frame(0.02);
        ASSERT_FALSE(RemoteCfg::instance);
    }
}

// Any int can be stored for a switch, but 1 alone reads as on. ActiveEndlessMode is on by default,
// so the false result also proves that its -1 was read.
TEST_F(RemoteCfgTest, SwitchIsOnExactlyAtOne) {
    engine::PlayerPrefs::SetInt("rc_ActiveDiamond", 1);
    engine::PlayerPrefs::SetInt("rc_ActiveHotTag", 2);
    engine::PlayerPrefs::SetInt("rc_ActiveEndlessMode", -1);
    MakeTable();
    EXPECT_TRUE(RemoteCfg::GetBool(RemoteKey::ActiveDiamond));
    EXPECT_FALSE(RemoteCfg::GetBool(RemoteKey::ActiveHotTag));
    EXPECT_FALSE(RemoteCfg::GetBool(RemoteKey::ActiveEndlessMode));
}

TEST_F(RemoteCfgTest, SavedValuesComeBackAsOverridesOnTheNextStart) {
    RemoteCfg& cfg = MakeTable();
    // The values arrive as text and are converted to the key's type. They are then saved as an
    // int, a float and a string, which the next start requires.
    cfg.MergePreKeys({{"MaxLive", "7"}, {"CameraPosZ", "-1.5"}, {"Continues", "3|4"}}, "");
    // A request, not an action: the next frame writes the preferences and clears the flag.
    cfg.isSavePref = true;
    world.Frame(0.02);
    EXPECT_FALSE(cfg.isSavePref);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rc_MaxLive", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("rc_CameraPosZ", 0), -1.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("rc_Continues"), "3|4");
    // Saving covers keys that were not merged too, so the default 150 is now stored as an
    // override.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rc_InitGold", -1), 150);

    // The old table must be gone first, or the new one would give way to it and nothing would be
    // read back.
    engine::Destroy(&cfg.gameObject());
    world.Frame(0.02);
    MakeTable();
    EXPECT_EQ(RemoteCfg::GetInt(RemoteKey::MaxLive), 7);
    EXPECT_EQ(RemoteCfg::GetFloat(RemoteKey::CameraPosZ), -1.5f);
    EXPECT_EQ(RemoteCfg::GetString(RemoteKey::Continues), "3|4");
}

TEST_F(RemoteCfgTest, EndLoadRunsTheConfigurationHookOnceOnTheNextFrame) {
    auto& config = engine::GameObject::Create("Configuration").AddComponent<Configuration>();
    RemoteCfg& cfg = MakeTable();
    // A frame without the flag must leave both marks unset, so that the change below can be put
    // down to isEndLoad.
    world.Frame(0.02);
    EXPECT_FALSE(RemoteCfg::loaded);
    EXPECT_FALSE(config.gameloaded);

    cfg.isEndLoad = true;
    world.Frame(0.02);
    EXPECT_TRUE(RemoteCfg::loaded);
    EXPECT_TRUE(config.gameloaded);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstGame"), 1);
    // Notification state is static and does not go away with the world, so it is cleared here for
    // the tests that follow.
    engine::LocalNotifications::Reset();
}

// No Configuration exists in this world, so EndLoad must cope with finding none. It is called
// directly here, without the flag or a frame.
TEST_F(RemoteCfgTest, EndLoadWithoutAHookStillMarksLoaded) {
    RemoteCfg& cfg = MakeTable();
    cfg.EndLoad();
    EXPECT_TRUE(RemoteCfg::loaded);
}

TEST_F(RemoteCfgTest, FirstCopySurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    world.RegisterScene("Loading", [] {
        auto& cfg = engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
        cfg.Server = kServer;
    });
    world.RegisterScene("Other", [] {
        auto& cfg = engine::GameObject::Create("SecondCfg").AddComponent<RemoteCfg>();
        // A different address makes the two copies distinguishable: if the second took over,
        // ConfigPath would begin with this one.
        cfg.Server = "https://other.example";
    });
    world.LoadSceneNow("Loading");
    RemoteCfg* first = RemoteCfg::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Server, kServer);

    // The load takes place in the next frame. The second frame leaves time for the surplus copy to
    // be removed before Find looks for it.
    world.LoadScene("Other");
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(RemoteCfg::instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("RemoteCfg"), &first->gameObject());
    EXPECT_EQ(engine::GameObject::Find("SecondCfg"), nullptr);
    // The surviving table keeps the defaults built from its own address; the later copy leaves no
    // trace in them.
    EXPECT_EQ(RemoteCfg::GetString(RemoteKey::ConfigPath), kServer + "/");
}

TEST_F(RemoteCfgTest, AbsentTextAssetsStartEmptyAndAreLogged) {
    // Two sources have to be shut off: the texts registered by the fixture, and any files in the
    // real assets folder, which is why the path is pointed at an empty directory.
    engine::Resources::ClearRegisteredTexts();
    const std::string savedAssets = engine::Application::assetsPath();
    auto empty = std::filesystem::temp_directory_path() / "remotecfg-no-assets";
    std::filesystem::create_directories(empty);
    engine::Application::SetAssetsPath(empty.string());
    // Must exist before MakeTable, since the missing texts are reported while the table starts.
    engine::LogCapture log;
    MakeTable();
    // Put back as soon as the table is built, because the path is shared by the whole process.
    engine::Application::SetAssetsPath(savedAssets);
    for (RemoteKey key : {RemoteKey::SongConfig, RemoteKey::NoteEvent, RemoteKey::SongEvent}) {
        // A missing asset gives an empty text, not a missing value: the key stays in the table
        // with its type.
        EXPECT_EQ(RemoteCfg::GetString(key), "");
        EXPECT_TRUE(log.Contains(std::string(EnumName(key)))) << EnumName(key);
    }
    EXPECT_TRUE(RemoteCfg::GetJson(RemoteKey::NoteEvent).is_null());
}

TEST_F(RemoteCfgTest, MergePreKeysConvertsByTypeAndSkipsBadEntries) {
    RemoteCfg& cfg = MakeTable();
    engine::LogCapture log;
    // Three good entries, then four bad ones: an unknown name, a number with letters after it, a
    // word for a float, and a key's number in place of its name.
    cfg.MergePreKeys({{"MaxLive", "7"},
                      {"CameraPosZ", "-1.5"},
                      {"Continues", "1|2"},
                      {"NoSuchKey", "1"},
                      {"InitGold", "12abc"},
                      {"FingerSpeed", "fast"},
                      {"39", "5"}},
                     "");
    // Still 7: the entry "39" is MaxLive's number, and accepting it would have made this 5.
    EXPECT_EQ(RemoteCfg::GetInt(RemoteKey::MaxLive), 7);
    EXPECT_EQ(RemoteCfg::GetFloat(RemoteKey::CameraPosZ), -1.5f);
    EXPECT_EQ(RemoteCfg::GetString(RemoteKey::Continues), "1|2");
    // A value that cannot be converted in full leaves the old one in place; "12abc" does not
    // become 12.
    EXPECT_EQ(RemoteCfg::GetInt(RemoteKey::InitGold), 150);
    EXPECT_EQ(RemoteCfg::GetFloat(RemoteKey::FingerSpeed), 25.0f);
    EXPECT_EQ(log.Count("Invalid key: "), 4);
    for (const char* bad :
         {"Invalid key: NoSuchKey", "Invalid key: InitGold", "Invalid key: FingerSpeed", "Invalid key: 39"})
        EXPECT_TRUE(log.Contains(bad)) << bad;

    // The prefix is put in front of the name before the lookup, so this entry reaches
    // Ad_DelayBetweenFS.
    cfg.MergePreKeys({{"DelayBetweenFS", "45"}}, "Ad_");
    EXPECT_EQ(RemoteCfg::GetInt(RemoteKey::Ad_DelayBetweenFS), 45);
}

TEST_F(RemoteCfgTest, ArraysSplitAndParseEveryPiece) {
    RemoteCfg& cfg = MakeTable();
    EXPECT_EQ(RemoteCfg::GetIntArray(RemoteKey::Continues, '|'), (std::vector<int>{2, 5, 11, 15, 25}));

    engine::LogCapture log;
    cfg.MergePreKeys({{"Continues", "0.5|1.25"}}, "");
    EXPECT_EQ(RemoteCfg::GetFloatArray(RemoteKey::Continues, '|'), (std::vector<float>{0.5f, 1.25f}));
    // One bad piece spoils the whole array: "0.5" is not an int, so there is no value at all
    // rather than a partial list.
    EXPECT_FALSE(RemoteCfg::GetIntArray(RemoteKey::Continues, '|').has_value());
    cfg.MergePreKeys({{"Continues", ""}}, "");
    // An empty text is a valid list with no entries, unlike the empty piece in "1||2" below, which
    // fails.
    EXPECT_EQ(RemoteCfg::GetIntArray(RemoteKey::Continues, '|'), std::vector<int>{});
    cfg.MergePreKeys({{"Continues", "1||2"}}, "");
    EXPECT_FALSE(RemoteCfg::GetIntArray(RemoteKey::Continues, '|').has_value());
    EXPECT_FALSE(RemoteCfg::GetIntArray(RemoteKey::MaxLive, '|').has_value());
    // One message for each of the three failed reads above: the fractions, the empty piece and the
    // key that holds no text. The empty text logs nothing.
    EXPECT_EQ(log.Count("ex: "), 3);
}

struct JsonCase {
    const char* what;
    std::string text;
    bool parses;
};

// Depth counts the opening brackets: Nested(2) gives "[[]]".
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(RemoteCfgTest, JsonTextsAreParsedWithANestingLimit) {
    // Taken from the class, so the two boundary cases follow the limit if it is changed.
    const int limit = RemoteCfg::kMaxJsonDepth;
    const JsonCase cases[] = {
        {"empty list", "[]", true},
        {"comment allowed", "[1, /* two */ 2]", true},
        {"at the limit", Nested(limit), true},
        {"one past the limit", Nested(limit + 1), false},
        {"very deep", Nested(100000), false},
        {"brackets inside a text do not count", "[\"" + std::string(1000, '[') + "\"]", true},
        {"escaped quote keeps the text open", R"(["\"[[[", 1])", true},
        {"broken", "{\"a\":", false},
        {"empty text", "", false},
    };
    RemoteCfg& cfg = MakeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Merging accepts any text for a text key, even broken JSON; the parsing happens in
        // GetJson.
        cfg.MergePreKeys({{"GlobalSales", c.text}}, "");
        // Starts after the merge, so whatever it catches comes from GetJson.
        engine::LogCapture log;
        auto json = RemoteCfg::GetJson(RemoteKey::GlobalSales);
        EXPECT_EQ(!json.is_null(), c.parses);
        // A refused text must be logged with the key's name, and an accepted one must not be.
        EXPECT_EQ(log.Contains("GlobalSales"), !c.parses);
    }
}

// Code that reads the table before the loading scene made it gets the built-in values.
TEST(RemoteCfgWithoutTable, BuiltInDefaultsServe) {
    // Uses plain TEST, so there is no fixture world here. A table left over from another test
    // would answer instead of the built-in values, hence the check.
    ASSERT_FALSE(RemoteCfg::instance);
    EXPECT_EQ(RemoteCfg::GetInt(RemoteKey::MaxLive), 9);
    // The built-in paths are the ones an empty server address gives.
    EXPECT_EQ(RemoteCfg::GetString(RemoteKey::ShopConfigPath), "/config/shopconfig.csv");
}

}  // namespace
