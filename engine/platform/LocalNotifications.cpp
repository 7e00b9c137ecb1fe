/*
 * Keeps reminders as records in one static list and logs them; no timer here fires them. Schedule
 * adds or replaces a record, CancelAll empties the list, and SimulateClick passes an id straight
 * to the stored handler without looking it up in the list. Reset also drops the handler and the
 * initialised flag, which CancelAll leaves alone.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

// "YYYY-MM-DD HH:MM:SS" of a local time counted in seconds since 1970.
std::string FormatLocal(double localSeconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(localSeconds));
    std::tm tm{};
    // The seconds already carry the local offset, so the UTC conversion is used; a local one would
    // add the offset twice.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

void LocalNotifications::Initialize(bool handleReceived) {
    initialized_ = true;
    Log(std::string("LocalNotifications: initialised") + (handleReceived ? " with received handling" : ""));
}

void LocalNotifications::SetClickHandler(ClickHandler handler) {
    clickHandler_ = std::move(handler);
}

void LocalNotifications::SimulateClick(int id) {
    if (clickHandler_) clickHandler_(id);
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
    Log("LocalNotifications: cancelled all");
}

void LocalNotifications::Schedule(int id, std::string title, std::string text, double delaySeconds,
                                  double repeatSeconds) {
    // Removing first keeps ids unique; a rescheduled id moves to the end.
    std::erase_if(scheduled_, [id](const ScheduledNotification& n) { return n.id == id; });
    scheduled_.push_back(
        {id, std::move(title), std::move(text), WallClock::UtcNow() + delaySeconds, repeatSeconds});
    const auto& n = scheduled_.back();
    char repeat[48];
    std::snprintf(repeat, sizeof repeat, "%.0f", repeatSeconds);
    Log("LocalNotifications: #" + std::to_string(id) + " at " +
        FormatLocal(WallClock::LocalNow() + delaySeconds) + " repeat " + repeat + " s: " + n.title + ": " +
        n.text);
}

void LocalNotifications::Reset() {
    initialized_ = false;
    clickHandler_ = nullptr;
    scheduled_.clear();
}

}  // namespace engine
