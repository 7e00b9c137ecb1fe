/*
 * Logs the requested duration, then passes the same value to the platform vibrator.
 */
#include "data/Vibration.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Vibrator.h"

void Vibration::Vibrate(long milliseconds) {
    engine::Log("Vibrate " + std::to_string(milliseconds));
    engine::platform::Vibrator::Vibrate(milliseconds);
}
