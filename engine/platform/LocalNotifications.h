#pragma once
// Local reminder notifications. This machine has no notification service, so the stand-in
// records every schedule and writes it to the log; tests read the records.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    double fireTimeUtc = 0;    // seconds since 1970, universal time
    double repeatSeconds = 0;  // 0: shown once
};

class LocalNotifications {
public:
    using ClickHandler = std::function<void(int id)>;

    // Sets the service up; handleReceived asks for notifications arriving while running.
    static void Initialize(bool handleReceived);
    static bool initialized() { return initialized_; }
    static void SetClickHandler(ClickHandler handler);
    // Delivers a click on notification id to the click handler (platform callbacks, tests).
    static void SimulateClick(int id);

    static void CancelAll();
    // Schedules id (replacing an earlier schedule of the same id) delaySeconds from now.
    static void Schedule(int id, std::string title, std::string text, double delaySeconds,
                         double repeatSeconds = 0);
    static const std::vector<ScheduledNotification>& scheduled() { return scheduled_; }

    // Forgets everything; for tests.
    static void Reset();

private:
    static inline bool initialized_ = false;
    static inline ClickHandler clickHandler_;
    static inline std::vector<ScheduledNotification> scheduled_;
};

}  // namespace engine
