/*
 * Runs Configuration inside an engine World with the wall clock pinned, and checks the reminders
 * it schedules, its first-frame setup, its report of a loaded game and its single-instance rule.
 * The fixture clears saved preferences and scheduled notifications, then builds the text table
 * before Configuration exists, because reminder texts come from that table. The reminder tests
 * pass through ExpectReminders, which compares the whole schedule, in order, with offsets from a
 * given start time. The pinned clock and the static callbacks outlive a test, so TearDown resets
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Configuration.h"
#include "data/LocalizationManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::GameObject;
using engine::LocalNotifications;

namespace {

constexpr double kDay = 86400;
constexpr double kStart = 1'800'000'000;  // a pinned calendar moment

class ConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        LocalNotifications::Reset();
        // The pin takes local time, so the offset is added to make the UTC moment equal kStart,
        // which the fire times are compared with.
        engine::WallClock::Pin(kStart + engine::WallClock::LocalOffset());
        GameObject::Create("Localization").AddComponent<LocalizationManager>();
        // The manager has to exist before this call, since a build without one is refused and
        // lookups would return the bare keys.
        LocalizationManager::GetDictionary(
            "Key,English,French\nPUSH_1,Come back!,Reviens !\nPUSH_2,New songs,Nouveaux titres\n"
            "PUSH_3,Your ball waits,Ta balle t'attend\n",
            "English");
        config = &GameObject::Create("Configuration").AddComponent<Configuration>();
    }
    void TearDown() override {
        engine::WallClock::Unpin();
        // The callbacks set by a test capture its locals by reference and would dangle if they
        // stayed set after it.
        Configuration::reportGameLoaded = nullptr;
        Configuration::setNextAdsTime = nullptr;
        LocalNotifications::Reset();
    }

    engine::World world;
    Configuration* config = nullptr;
};

struct Expected {
    int id;
    double fireAfter;
    double repeat;
    std::string text;
};

void ExpectReminders(const std::vector<Expected>& expected, double now) {
    const auto& got = LocalNotifications::scheduled();
    // Fatal on purpose: the loop below uses positions in got to index expected.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, expected[i].id);
        EXPECT_NEAR(got[i].fireTimeUtc, now + expected[i].fireAfter, 1e-3) << got[i].id;
        EXPECT_EQ(got[i].repeatSeconds, expected[i].repeat) << got[i].id;
        EXPECT_EQ(got[i].text, expected[i].text) << got[i].id;
        EXPECT_EQ(got[i].title, engine::Application::productName());
    }
}

TEST_F(ConfigurationTest, SchedulesTheFourRemindersInTheCurrentLanguage) {
    Configuration::ScheduleNotification();
    // Reminder 1 has no repeat; 2, 3 and 4 start on days 3, 6 and 9 and repeat every 9 days, so
    // together they fall on every third day: 3, 6, 9, 12 and so on. The fourth reuses the text of
    // PUSH_1.
    ExpectReminders({{1, kDay, 0, "Come back!"},
                     {2, 3 * kDay, 9 * kDay, "New songs"},
                     {3, 6 * kDay, 9 * kDay, "Your ball waits"},
                     {4, 9 * kDay, 9 * kDay, "Come back!"}},
                    kStart);
}

TEST_F(ConfigurationTest, RescheduleReplacesAllAndCountsFromTheLatestStart) {
    Configuration::ScheduleNotification();
    for (int i = 0; i < 50; ++i) world.Frame(0.2);  // ten seconds later, same day
    LocalizationManager::GetDictionary("Key,French\nPUSH_1,Reviens !\nPUSH_2,Nouveaux\nPUSH_3,Attend\n",
                                       "French");
    Configuration::ScheduleNotification();
    // Four entries rather than eight show that the old set was replaced. The pinned clock moves
    // with the frames: 50 steps of 0.2 s put the new start at kStart + 10.
    ExpectReminders({{1, kDay, 0, "Reviens !"},
                     {2, 3 * kDay, 9 * kDay, "Nouveaux"},
                     {3, 6 * kDay, 9 * kDay, "Attend"},
                     {4, 9 * kDay, 9 * kDay, "Reviens !"}},
                    kStart + 10);
}

TEST_F(ConfigurationTest, FirstFrameSetsUpTheNotificationService) {
    EXPECT_FALSE(LocalNotifications::initialized());
    world.Frame(0.02);
    EXPECT_TRUE(LocalNotifications::initialized());
    LocalNotifications::SimulateClick(1);  // the handler does nothing, and must not fail
}

TEST_F(ConfigurationTest, GameLoadedFlagsOnlyTheFirstLaunch) {
    std::vector<bool> reports;
    std::vector<int> adDelays;
    Configuration::reportGameLoaded = [&](bool first) { reports.push_back(first); };
    Configuration::setNextAdsTime = [&](int option) { adDelays.push_back(option); };

    config->GameLoaded();
    EXPECT_TRUE(config->gameloaded);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstGame"), 1);
    config->GameLoaded();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(adDelays, (std::vector<int>{0, 0}));
}

// Both callbacks are null here, and the call must log each one by name instead of failing.
TEST_F(ConfigurationTest, GameLoadedWithoutServicesNamesTheEmptyLinks) {
    engine::LogCapture log;
    config->GameLoaded();
    EXPECT_TRUE(log.Contains("link not connected: Configuration.reportGameLoaded"));
    EXPECT_TRUE(log.Contains("link not connected: Configuration.setNextAdsTime"));
}

TEST_F(ConfigurationTest, OnlyTheFirstCopySurvives) {
    GameObject::Create("Second").AddComponent<Configuration>();
    world.Frame(0.02);
    EXPECT_EQ(Configuration::instance.get(), config);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_TRUE(config->gameObject().persistent());
}

}  // namespace
