#pragma once
// The game's main loop: owns the world, the clock and the preference store, and runs frames
// headless (stepped clock, as fast as it can) or, later, in a window.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

struct EngineOptions {
    bool headless = false;
    // In the window: the headless clock (1/fps a frame, no waiting), no sound, and only the
    // frames screenshots need drawn (and two a second), so a whole song takes seconds.
    bool stepped = false;
    int fps = 60;
    double seconds = -1;  // stop after this much game time; < 0 runs until quit
    std::string dataDir;
    std::string assetsDir;
    std::string server;
    std::string scriptPath;
    std::string logPath;
    std::string analyticsLogPath;  // one JSON line per analytics event
    std::string adsScriptPath;     // how the ad stand-in behaves (engine/sdk/Ads.h)
    bool autoplay = false;
    bool developer = false;  // the game's developer switches (import, test ad, god mode)
    std::string now;         // pins the calendar clock (local time)
    // The window's size in pixels.
    int width = 540;
    int height = 960;
    // Frames captured at these game times (seconds), with the text each was given as.
    std::vector<std::pair<double, std::string>> screenshotAt;
    std::string screenshotDir = ".";
};

// Parses the command line. On --help or a bad option prints usage and returns false with
// exitCode set (0 for --help, 2 for a bad option).
bool ParseEngineOptions(int argc, char** argv, EngineOptions& options, int& exitCode);
const char* EngineUsage();

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    const EngineOptions& options() const { return options_; }
    World& world() { return *world_; }

    // Loads the first scene and runs until quit or --seconds; returns the exit code.
    int Run(const std::string& firstScene);
    // One stepped frame of 1/fps seconds.
    void Step();
    // One frame of dt seconds (the window measures them).
    void StepBy(double dt);
    std::uint64_t framesRun() const { return frames_; }

private:
    int RunHeadless();
    int RunWindowed();
    bool TimeIsUp() const;

    static inline Engine* current_ = nullptr;
    EngineOptions options_;
    ManualClock clock_;
    std::unique_ptr<World> world_;
    std::optional<InputScript> script_;
    std::uint64_t frames_ = 0;
    std::string firstScene_;
};

}  // namespace engine
