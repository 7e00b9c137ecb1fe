#pragma once
// Frame time. The world advances it once per frame from its clock; tests step the clock.

#include <cstdint>
#include <functional>

namespace engine {

// Where real time comes from: the system clock in the window, a stepped clock headless.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double Now() override;

private:
    double start_;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class Time {
public:
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float fixedDeltaTime() { return static_cast<float>(fixedDeltaTime_); }
    static float timeScale() { return static_cast<float>(timeScale_); }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(time_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double timeAsDouble() { return time_; }
    static double realtimeAsDouble() { return realtime_; }
    static std::uint64_t frameCount() { return frameCount_; }
    // Inside FixedUpdate deltaTime reads as the fixed step, as game code expects.
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class World;
    static void Reset();
    static inline double deltaTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline double frameDeltaTime_ = 0;
    static inline double fixedDeltaTime_ = 0.02;
    static inline double timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedTime_ = 0;
    static inline std::uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
