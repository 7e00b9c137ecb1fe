#pragma once
// The calendar clock: seconds since 1970-01-01. It can be pinned for tests and runs
// ("--now 2027-01-02T10:00:00"); a pinned clock then moves with the game's real time.

#include <optional>
#include <string>

namespace engine {

class WallClock {
public:
    // Universal time.
    static double UtcNow();
    // The device's local time, counted as if it were universal time (local midnight is a
    // whole multiple of 86400).
    static double LocalNow();
    // Offset of local time from universal time, in seconds, at this moment.
    static double LocalOffset();

    // Pins local time to localSeconds at the current game real time.
    static void Pin(double localSeconds);
    static void Unpin();
    static bool pinned() { return pinned_; }
    // Reads "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" (local time) into seconds since 1970.
    static std::optional<double> ParseLocal(const std::string& text);

private:
    static inline bool pinned_ = false;
    static inline double pinnedLocal_ = 0;
    static inline double pinnedAt_ = 0;
};

}  // namespace engine
