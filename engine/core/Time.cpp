/*
 * Measures real seconds on a monotonic clock and returns the shared frame-time state to its
 * defaults.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Now counts from construction, because the epoch of steady_clock is arbitrary.
SteadyClock::SteadyClock() : start_(SteadySeconds()) {}
double SteadyClock::Now() {
    return SteadySeconds() - start_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = frameDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02;
    timeScale_ = 1;
    time_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
