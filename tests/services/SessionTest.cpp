/*
 * Drives the AnalyticHelper component through start, pause, resume and scene loads under a pinned
 * calendar, and checks what it counts, stores and hands to the sink. Times are offsets from
 * kStart, so running a frame adds nothing to a duration. A pause is the point at which the figures
 * are saved, so tests set up the save, the counters and the record first, then pause, then read
 * the results. The second suite adds the game's data wiring, through which the configuration and
 * the achievement counters reach the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "data/AchievementData.h"
#include "data/Configuration.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/Song.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DeviceIdentity.h"
#include "game/Wiring.h"
#include "run/GameController.h"

namespace {

using namespace analytics_test;

constexpr double kStart = 1.8e9;  // a fixed calendar moment

class SessionTest : public AnalyticsFixture {
protected:
    // Pinned before a test can create the service, so a service made without moving the clock
    // starts exactly at kStart.
    SessionTest() { engine::WallClock::Pin(kStart); }
    ~SessionTest() override { engine::WallClock::Unpin(); }

    // The service, after its first frame (pause notices go to started components only).
    AnalyticHelper& MakeService(bool runFirstFrame = true) {
        auto& service = engine::GameObject::Create("AnalyticHelper").AddComponent<AnalyticHelper>();
        // Tests that skip this frame can look at the service before the platform has answered with
        // the identifier.
        if (runFirstFrame) world.Frame(0.02);
        return service;
    }
    PlayerData& MakeSave() { return engine::GameObject::Create("PlayerData").AddComponent<PlayerData>(); }
    void MakeCounters() { engine::GameObject::Create("AchievementData").AddComponent<AchievementData>(); }
    // Moves the calendar to this many seconds after the start.
    void At(double seconds) { engine::WallClock::Pin(kStart + seconds); }
    // The argument is a moment counted from kStart, not a length. The clock moves before the
    // notice goes out, because the service takes the time when the notice arrives.
    void Pause(double at) {
        At(at);
        world.SendApplicationPause(true);
    }
    void Resume(double at) {
        At(at);
        world.SendApplicationPause(false);
    }
};

// Fractions are cut off, not rounded: 90.7 seconds count as 90.
TEST_F(SessionTest, PauseAfterUseAddsTheWholeSecondsSinceStart) {
    AnalyticHelper& service = MakeService();
    Pause(90.7);  // no resume came first: counted from the service's start
    EXPECT_EQ(service.sessionDuration, 90);
    // The default of -1 tells a missing key from a stored zero, which matters for the play time
    // below.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Session_Duration", -1), 90.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Session_Play", -1), 0.0f);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("user_properties"));
}

// Leaving at 90 and staying away 29 minutes means a return at 1830; the pause at 1840 gives 90 +
// 10 = 100 in the same session. After 31 minutes the return at 1950 opens session 6 and counting
// restarts, so the pause at 1960 gives 10. Time away is not counted in either case.
TEST_F(SessionTest, AShortPauseKeepsTheSessionAndALongOneStartsTheNext) {
    struct Case {
        double awayMinutes;
        int sessionAfter;
        int durationAfterTenMoreSeconds;
    };
    const std::vector<Case> cases = {
        {29, 5, 100},
        {30, 5, 100},  // exactly the limit still keeps it
        {31, 6, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.awayMinutes);
        engine::PlayerPrefs::DeleteAll();
        // Written before the service is made, since the stored number is read when it starts.
        engine::PlayerPrefs::SetInt("Session_ID", 5);
        // The previous row left the calendar at its last pause; without this the new service would
        // start from there.
        At(0);
        AnalyticHelper& service = MakeService();
        EXPECT_EQ(service.sessionID, 5) << "the stored count is read when the service starts";
        Pause(90);
        double back = 90 + c.awayMinutes * 60;
        Resume(back);
        EXPECT_EQ(service.sessionID, c.sessionAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Session_ID"), c.sessionAfter);
        Pause(back + 10);
        EXPECT_EQ(service.sessionDuration, c.durationAfterTenMoreSeconds);
        // The destroyed service leaves the static slot by the next frame. If it stayed, the
        // service made for the next row would count as a later copy and be removed.
        engine::Destroy(&service.gameObject());
        world.Frame(0.02);
        ASSERT_FALSE(AnalyticHelper::instance);
    }
}

// Session 1 leaves the start figures at 0 although the save already holds 40 gold and 12 stars.
// Session 2 copies the balances and stars as they stand at that moment.
TEST_F(SessionTest, TheFirstSessionSkipsTheStartFiguresAndTheSecondTakesThem) {
    PlayerData& save = MakeSave();
    save.Gold = 40;
    save.Diamond = 7;
    MakeCounters();
    AchievementData::SetInt(AchievementType::TOTAL_STAR, 12);
    AnalyticHelper& service = MakeService();
    AnalyticHelper::GameLoaded(true);
    EXPECT_EQ(service.sessionID, 1);
    EXPECT_EQ(AnalyticHelper::userProperties.ccol_gold, 0);
    EXPECT_EQ(AnalyticHelper::userProperties.scol, 0);

    // Changed between the sessions so that 55 proves a fresh reading; 40 would mean a figure kept
    // from the first session.
    save.Gold = 55;
    AnalyticHelper::IncreaseSession();
    EXPECT_EQ(service.sessionID, 2);
    EXPECT_EQ(AnalyticHelper::userProperties.ccol_gold, 55);
    EXPECT_EQ(AnalyticHelper::userProperties.ccol_diamond, 7);
    EXPECT_EQ(AnalyticHelper::userProperties.scol, 12);
}

// The pause comes an hour before the start, and the elapsed -3600 seconds are held at 0.
TEST_F(SessionTest, ACalendarSetBackCountsNoTime) {
    AnalyticHelper& service = MakeService();
    Pause(-3600);
    EXPECT_EQ(service.sessionDuration, 0);
}

// The properties are compared as an ordered list of pairs because "scol" is sent twice, which a
// map would hide. The four unlocked songs appear as both "lvl" and "song_buy". The cown figures
// are the present balances, while the ccol figures stay 0 because no session was started here.
TEST_F(SessionTest, SaveHandsEveryPropertyInOrderWithTheStarsTwice) {
    PlayerData& save = MakeSave();
    save.Gold = 300;
    save.Diamond = 9;
    save.UnlockedLevel = {"a.mp3", "b.mp3", "c.mp3", "d.mp3"};
    MakeCounters();
    AchievementData::SetInt(AchievementType::TOTAL_STAR, 11);
    AchievementData::SetInt(AchievementType::SONG_END, 2);
    AchievementData::SetInt(AchievementType::SONG_START, 6);
    AnalyticHelper& service = MakeService();
    // Set directly, so the start figures are not taken and scol keeps the 8 given below.
    service.sessionID = 3;
    AnalyticHelper::userProperties.scol = 8;
    Pause(42);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ab", ""},
        {"bannerads_click", "0"},
        {"bannerads_show", "0"},
        {"ccol_gold", "0"},
        {"ccol_diamond", "0"},
        {"cown_gold", "300"},
        {"cown_diamond", "9"},
        {"fullads_click", "0"},
        {"fullads_finish", "0"},
        {"fullads_show", "0"},
        {"iapltv", "0"},
        {"lvl", "4"},
        {"play_time", "0"},
        {"scol", "8"},
        {"screen", "POPUP_CLOSE"},
        {"session", "3"},
        {"session_duration", "42"},
        {"song_buy", "4"},
        {"song_end", "2"},
        {"song_start", "6"},
        {"scol", "8"},
        {"sown", "11"},
        {"total_time", "0"},
        {"uid", engine::PlayerPrefs::GetString("device_uid")},
        {"videoads_click", "0"},
        {"videoads_finish", "0"},
        {"videoads_show", "0"},
    };
    // The expected uid comes from the same store, so the list alone would also match if both were
    // empty.
    EXPECT_TRUE(engine::DeviceIdentity::IsUuid(AnalyticHelper::userProperties.uid));
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& p : sink().properties) got.emplace_back(p.name, p.value);
    EXPECT_EQ(got, expected);
    // The parse gives an optional, so it is checked before use; the stored text must then read
    // back as the same record.
    auto stored = UserProperties::FromJson(engine::PlayerPrefs::GetString("user_properties"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ToJson(), AnalyticHelper::userProperties.ToJson());
}

// Without a GameController a save leaves play_time alone, so 77 survives the first pause. Once one
// exists, the next save overwrites it, here with 0.
TEST_F(SessionTest, PlayTimeChangesOnlyWhileTheRunShows) {
    ConnectServiceLinks();
    MakeService();
    AnalyticHelper::userProperties.play_time = 77;
    Pause(10);
    EXPECT_EQ(AnalyticHelper::userProperties.play_time, 77);
    engine::GameObject::Create("GameController").AddComponent<GameController>();  // the run shows
    // Only ten seconds away, well inside the limit, so the same session goes on.
    Resume(20);
    Pause(30);
    EXPECT_EQ(AnalyticHelper::userProperties.play_time, 0) << "no play-time clock runs here";
}

TEST_F(SessionTest, TheIdentifierIsAStoredRandomUuidOnceThePlatformAnswers) {
    MakeService(false);
    EXPECT_EQ(AnalyticHelper::userProperties.uid, "") << "the answer comes on a later frame";
    world.Frame(0.02);
    std::string uid = AnalyticHelper::userProperties.uid;
    EXPECT_TRUE(engine::DeviceIdentity::IsUuid(uid)) << uid;
    EXPECT_EQ(engine::PlayerPrefs::GetString("device_uid"), uid);
    EXPECT_EQ(engine::DeviceIdentity::UniqueIdentifier(), uid) << "kept, not made again";
    EXPECT_NE(engine::DeviceIdentity::NewUuid(), engine::DeviceIdentity::NewUuid());
}

// The check sits in UniqueIdentifier itself, so no service is needed. Stored text that is not a
// UUID is replaced, and the new value is written back for later calls.
TEST_F(SessionTest, ABrokenStoredIdentifierIsReplaced) {
    engine::PlayerPrefs::SetString("device_uid", "machine-id-0000");
    std::string uid = engine::DeviceIdentity::UniqueIdentifier();
    EXPECT_TRUE(engine::DeviceIdentity::IsUuid(uid));
    EXPECT_EQ(engine::PlayerPrefs::GetString("device_uid"), uid);
}

TEST_F(SessionTest, TheFirstServiceStaysAndALaterCopyGoes) {
    AnalyticHelper& first = MakeService(false);
    auto& second = engine::GameObject::Create("AnalyticHelper2");
    second.AddComponent<AnalyticHelper>();
    // Tells whether the object still exists; the plain reference must not be used once the object
    // is destroyed.
    engine::Ref<engine::GameObject> secondRef(second);
    world.Frame(0.02);
    // The later copy takes its whole game object with it, not just the component.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AnalyticHelper::instance.get(), &first);

    world.RegisterScene("Next", [] { engine::GameObject::Create("Thing"); });
    world.LoadScene("Next");
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(AnalyticHelper::instance.get(), &first) << "kept across scene loads";
}

// The fixture resets the static record to defaults, so these values can only come from the stored
// text, which has to be written before the service is made.
TEST_F(SessionTest, TheRecordIsLoadedWhenTheServiceStarts) {
    UserProperties stored;
    stored.videoads_finish = 4;
    stored.screen = "HOME";
    engine::PlayerPrefs::SetString("user_properties", stored.ToJson());
    MakeService();
    EXPECT_EQ(AnalyticHelper::userProperties.videoads_finish, 4);
    EXPECT_EQ(AnalyticHelper::userProperties.screen, "HOME");
}

}  // namespace

namespace {

using namespace analytics_test;

class ServiceLinksTest : public SessionTest {
protected:
    // The game's own wiring reaches the service from the configuration and the counters.
    ServiceLinksTest() { ConnectDataLinks(); }
    // These hooks and the song list are static and would otherwise carry over into later tests.
    ~ServiceLinksTest() override {
        Configuration::reportGameLoaded = nullptr;
        AchievementData::hooks().onSongCounter = nullptr;
        GSetting::ListSong.clear();
        GSetting::SelectedId = 0;
    }
};

// The configuration calls through its hook and does not name the service. The stored 2 becomes 3
// both in the service and in the preferences.
TEST_F(ServiceLinksTest, TheConfigurationsEndOfLoadStartsTheNextSession) {
    engine::PlayerPrefs::SetInt("Session_ID", 2);
    AnalyticHelper& service = MakeService();
    ASSERT_TRUE(Configuration::reportGameLoaded);
    Configuration::reportGameLoaded(false);
    EXPECT_EQ(service.sessionID, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Session_ID"), 3);
}

TEST_F(ServiceLinksTest, SongCountersReportTheSelectedSongAndTheRecordCopiesThem) {
    MakeService();
    engine::GameObject::Create("AchievementData").AddComponent<AchievementData>();
    Song song;
    song.Level = 0;
    song.Path = "first.mp3";
    // The list and the selection must be in place before the counter changes, because the event is
    // sent from within that change.
    GSetting::ListSong = {song};
    GSetting::SelectedId = 0;

    AchievementData::SetInt(AchievementType::SONG_START, 4);
    AchievementData::SetInt(AchievementType::TOTAL_STAR, 9);
    ASSERT_FALSE(sink().events.empty());
    EXPECT_EQ(sink().events.front().name, "song_start");
    EXPECT_EQ(ValueOf(sink().events.front().params, "name"), AnalyticsValue(std::string("first.mp3")));

    // Counter changes reach the record when it is saved, so the pause comes before the two checks.
    Pause(5);
    EXPECT_EQ(AnalyticHelper::userProperties.song_start, 4);
    EXPECT_EQ(AnalyticHelper::userProperties.sown, 9);

    GSetting::SelectedId = 3;  // out of the list: logged, nothing sent
    engine::LogCapture log;
    // The sink still holds earlier events, so "nothing sent" is shown by an unchanged count.
    std::size_t before = sink().events.size();
    AchievementData::SetInt(AchievementType::SONG_END, 1);
    EXPECT_EQ(sink().events.size(), before);
    EXPECT_TRUE(log.Contains("AnalyticHelper: no selected song to report"));
}

}  // namespace
