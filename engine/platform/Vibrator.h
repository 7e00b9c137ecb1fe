#pragma once
// The device's vibrator. This machine has none: the stand-in records each request so tests
// and the log can see what the game asked for.

#include <vector>

namespace engine::platform {

class Vibrator {
public:
    static bool HasVibrator() { return true; }
    // Asks for one buzz of this many milliseconds; a negative length is refused.
    static void Vibrate(long milliseconds);
    static void Cancel();

    // What the game asked for, oldest first.
    static const std::vector<long>& calls() { return calls_; }
    static int cancelCount() { return cancelCount_; }
    static void ClearRecords();

private:
    static inline std::vector<long> calls_;
    static inline int cancelCount_ = 0;
};

}  // namespace engine::platform
