/*
 * Keeps one component as the shared instance, starts the notification service and turns a fixed
 * table of day offsets into scheduled reminders. When the configuration load ends, GameLoaded
 * marks the component loaded and passes the result on through two links. Destroying a surplus copy
 * leaves the shared instance in place.
 */
#include "data/Configuration.h"

#include "data/FirstCopy.h"
#include "data/LocalizationManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"

engine::Ref<Configuration> Configuration::instance;

namespace {

constexpr double kDay = 86400;

struct Reminder {
    int id;
    double firstAfterDays;
    double repeatDays;  // 0: once
    const char* textKey;
};

// Rows 2 to 4 first fire after 3, 6 and 9 days and repeat every 9, so together they give a
// reminder every third day: 3, 6, 9, 12, 15.
constexpr Reminder kReminders[] = {
    {1, 1, 0, "PUSH_1"},
    {2, 3, 9, "PUSH_2"},
    {3, 6, 9, "PUSH_3"},
    {4, 9, 9, "PUSH_1"},
};

}  // namespace

void Configuration::Awake() {
    KeepFirstCopy(*this, instance);
}

void Configuration::Start() {
    engine::LocalNotifications::SetClickHandler([](int) {});
    engine::LocalNotifications::Initialize(false);
}

void Configuration::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Configuration::ScheduleNotification() {
    engine::LocalNotifications::CancelAll();
    const std::string& title = engine::Application::productName();
    for (const Reminder& r : kReminders) {
        engine::LocalNotifications::Schedule(r.id, title, LocalizationManager::GetString(r.textKey),
                                             r.firstAfterDays * kDay, r.repeatDays * kDay);
    }
}

void Configuration::GameLoaded() {
    // Read before the flag is written below; otherwise the first game would be reported as a later
    // one.
    const bool first = engine::PlayerPrefs::GetInt("IsFirstGame", 0) == 0;
    gameloaded = true;
    if (first) engine::PlayerPrefs::SetInt("IsFirstGame", 1);
    links::Call(reportGameLoaded, "Configuration.reportGameLoaded", first);
    links::Call(setNextAdsTime, "Configuration.setNextAdsTime", 0);
}
