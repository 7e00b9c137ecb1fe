/*
 * Appends each accepted buzz length to a list and counts cancels, which leave that list as it is.
 */
#include "engine/platform/Vibrator.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::platform {

void Vibrator::Vibrate(long milliseconds) {
    // Zero passes this check and is recorded.
    if (milliseconds < 0) {
        Log("Vibrator: refused a negative length " + std::to_string(milliseconds));
        return;
    }
    calls_.push_back(milliseconds);
}

void Vibrator::Cancel() {
    ++cancelCount_;
}

void Vibrator::ClearRecords() {
    calls_.clear();
    cancelCount_ = 0;
}

}  // namespace engine::platform
