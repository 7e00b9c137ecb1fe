/*
 * Turns the command line into EngineOptions, then sets up, drives and tears down one run of the
 * game. The constructor fills process-wide state (log, analytics, ads, paths, preferences,
 * calendar clock) from the options and makes the world. Run then picks the headless or the
 * windowed loop, and both come down to StepBy, which moves clock, script, input and world on by
 * one frame. Those loops end on a quit request or when game time reaches the limit. The destructor
 * closes the world before the services it may still be using.
 */
#include "engine/core/Engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gles3/Gles3Backend.h"
#include "engine/render/null/NullBackend.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"

namespace engine {

// One string literal joined from its lines. It goes to stdout for --help and to stderr after a bad
// option. The parser does not read it, so a new option has to be added both here and in
// ParseEngineOptions.
const char* EngineUsage() {
    return "usage: game [options]\n"
           "  --headless        no window and no sound; stepped clock, runs as fast as it can\n"
           "  --stepped         in the window: the stepped clock, no sound, drawing only the frames\n"
           "                    screenshots need (and two a second)\n"
           "  --fps N           stepped frame rate (default 60)\n"
           "  --seconds S       stop after S seconds of game time\n"
           "  --data-dir DIR    the player's files (default: the XDG data folder)\n"
           "  --assets-dir DIR  the built-in assets (default: the source tree's assets)\n"
           "  --server URL      base address of the content server\n"
           "  --script FILE     injected input, one event a line (\"12.5 tap 540 1200\")\n"
           "  --log FILE        also write the log to FILE\n"
           "  --analytics-log FILE  append each analytics event to FILE as a JSON line\n"
           "  --ads-script FILE the ad stand-in's behaviour: load delays, show outcomes (\"show close\")\n"
           "  --autoplay        a bot steers the ball\n"
           "  --developer       a developer build: its switches show in the settings panel\n"
           "  --size WxH        window size in pixels (default 540x960)\n"
           "  --screenshot-at T1,T2,...  write the frames at these game times as PNG\n"
           "  --screenshot-dir DIR       where those go (default: the current folder)\n"
           "  --now TIME        pin the local calendar clock (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS)\n"
           "  --help            this text\n";
}

// Works left to right and writes into o as it goes, so after a false return o may be half filled.
// A repeated option overwrites the earlier value. exitCode is left alone on success.
bool ParseEngineOptions(int argc, char** argv, EngineOptions& o, int& exitCode) {
    // Returns false so that each branch can report and leave in one statement.
    auto bad = [&](const std::string& why) {
        std::fprintf(stderr, "game: %s\n%s", why.c_str(), EngineUsage());
        exitCode = 2;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. With nothing left, out keeps its old value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stepped") {
            o.stepped = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(EngineUsage(), stdout);
            exitCode = 0;
            return false;
        } else if (a == "--fps") {
            if (!value(v)) return bad("--fps needs a number");
            char* end = nullptr;
            long fps = std::strtol(v.c_str(), &end, 10);
            // A leftover character means the text was not all number, so "60fps" is refused. The
            // lower bound also keeps 1.0 / fps finite in the stepped clock.
            if (*end || fps < 1 || fps > 1000) return bad("--fps wants a whole number from 1 to 1000");
            o.fps = static_cast<int>(fps);
        } else if (a == "--seconds") {
            if (!value(v)) return bad("--seconds needs a number");
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // Written as a negated comparison so that NaN, which strtod accepts, is refused as
            // well.
            if (*end || !(s >= 0)) return bad("--seconds wants a number of 0 or more");
            o.seconds = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return bad("--data-dir needs a folder");
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return bad("--assets-dir needs a folder");
        } else if (a == "--server") {
            if (!value(o.server)) return bad("--server needs an address");
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return bad("--script needs a file");
        } else if (a == "--now") {
            if (!value(o.now)) return bad("--now needs a time");
            // Checked here so a bad time ends with the usage text. The text itself is stored, and
            // the Engine constructor parses it again.
            if (!WallClock::ParseLocal(o.now)) return bad("--now wants YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS");
        } else if (a == "--log") {
            if (!value(o.logPath)) return bad("--log needs a file");
        } else if (a == "--analytics-log") {
            if (!value(o.analyticsLogPath)) return bad("--analytics-log needs a file");
        } else if (a == "--ads-script") {
            if (!value(o.adsScriptPath)) return bad("--ads-script needs a file");
            std::string why;
            // A trial load: the script is dropped and only its error is used. The Engine
            // constructor loads it again to put it in force.
            if (!sdk::AdScript::LoadFile(o.adsScriptPath, &why)) return bad("--ads-script: " + why);
        } else if (a == "--size") {
            if (!value(v)) return bad("--size needs WxH");
            int w = 0, h = 0;
            char tail = 0;
            // The trailing %c catches leftover text: "540x960" fills two fields and passes,
            // "540x960p" fills three and is refused.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
                h > 8192)
                return bad("--size wants WxH, each from 64 to 8192 (540x960)");
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot-at") {
            if (!value(v)) return bad("--screenshot-at needs times");
            o.screenshotAt.clear();
            std::size_t start = 0;
            // For "1,2.5" the pieces are "1" (start 0, comma at 1) and "2.5" (start 2, no comma,
            // so the loop ends). The <= lets "1," come round once more with an empty piece, which
            // is then refused.
            while (start <= v.size()) {
                std::size_t comma = v.find(',', start);
                std::string t =
                    v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                char* end = nullptr;
                double s = std::strtod(t.c_str(), &end);
                // The character check leaves only digits and points, shutting out forms strtod
                // would take, such as "1e3", "+1" or "inf".
                if (t.empty() || *end || !(s >= 0) || t.find_first_not_of("0123456789.") != std::string::npos)
                    return bad("--screenshot-at wants times in seconds separated by commas (1,2.5)");
                o.screenshotAt.emplace_back(s, t);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return bad("--screenshot-dir needs a folder");
        } else {
            return bad("unknown option " + std::string(a));
        }
    }
    return true;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (current_) throw std::logic_error("only one Engine may exist at a time");
    // Set before the world exists, because code running in the world finds the options through
    // Current(); the audio system does so to choose its device.
    current_ = this;
    if (!options_.logPath.empty() && !LogSinks::OpenFile(options_.logPath))
        Log("Cannot open log file " + options_.logPath);
    if (!options_.analyticsLogPath.empty()) {
        auto sink = std::make_shared<sdk::JsonLinesSink>(options_.analyticsLogPath);
        if (sink->ok())
            sdk::Analytics::SetSink(std::move(sink));
        else
            Log("Cannot open analytics log " + options_.analyticsLogPath);
    }
    Application::SetHeadless(options_.headless);
    // The ad script is process-wide, so one set by an earlier Engine is cleared even when this run
    // names none.
    sdk::MobileAds::ResetScript();
    if (!options_.adsScriptPath.empty()) {
        std::string why;
        if (auto script = sdk::AdScript::LoadFile(options_.adsScriptPath, &why))
            sdk::MobileAds::SetScript(std::move(*script));
        else
            Log("Ad script not used: " + why);
    }
    Application::SetTargetFrameRate(options_.fps);
    // A quit request or failure code left from an earlier run would otherwise end the loop before
    // its first frame.
    Application::ClearQuit();
    std::string data = options_.dataDir.empty() ? Application::DefaultDataPath() : options_.dataDir;
    std::string assets = options_.assetsDir.empty() ? Application::DefaultAssetsPath() : options_.assetsDir;
    std::error_code ec;
    // Song files are opened by file:// address, which needs an absolute path; fix the folder
    // once so a later change of the working folder cannot move it either.
    if (auto absolute = std::filesystem::absolute(data, ec).lexically_normal(); !ec)
        data = (absolute.has_filename() ? absolute : absolute.parent_path()).string();
    // The folder has to exist before the preference store is opened inside it. This call also
    // clears an error left in ec by the path step, so the test below concerns only the folder.
    std::filesystem::create_directories(data, ec);
    if (ec) Log("Cannot create data folder " + data + ": " + ec.message());
    Application::SetPersistentDataPath(data);
    Application::SetAssetsPath(assets);
    PlayerPrefs::Open(PathCombine(data, "prefs.db"));
    Input::Reset();
    world_ = std::make_unique<World>();
    if (!options_.now.empty())
        WallClock::Pin(*WallClock::ParseLocal(options_.now));
    else
        WallClock::Unpin();
}

Engine::~Engine() {
    // Reset by hand because members are destroyed only after this body, when preferences and log
    // would already be closed. current_ is cleared last, so Current() still works while the world
    // goes down.
    world_.reset();
    PlayerPrefs::Close();
    WallClock::Unpin();
    if (!options_.analyticsLogPath.empty()) sdk::Analytics::SetSink(nullptr);
    LogSinks::CloseFile();
    current_ = nullptr;
}

void Engine::Step() {
    StepBy(1.0 / options_.fps);
}

void Engine::StepBy(double dt) {
    clock_.Advance(dt);
    // Scripted events are fed ahead of BeginFrame and the world's frame, up to the present reading
    // plus dt: at 1.0 with dt 0.5, up to 1.5.
    if (script_) script_->Feed(Time::realtimeAsDouble() + dt);
    Input::BeginFrame();
    world_->Frame(dt);
    ++frames_;
}

int Engine::Run(const std::string& firstScene) {
    if (!options_.scriptPath.empty()) {
        std::string error;
        script_ = InputScript::Load(options_.scriptPath, error);
        if (!script_) {
            Log("Bad input script: " + error);
            return 2;
        }
    }
    firstScene_ = firstScene;
    int code = options_.headless ? RunHeadless() : RunWindowed();
    // A nonzero code means no window or renderer, so no scene was loaded and there is nothing to
    // tell about quitting. Codes given to Application::Fail come back through exitCode() below.
    if (code != 0) return code;
    world_->SendApplicationQuit();
    Log("frames: " + std::to_string(frames_) + ", game seconds: " + std::to_string(Time::realtimeAsDouble()));
    return Application::exitCode();
}

bool Engine::TimeIsUp() const {
    // The small margin absorbs rounding: sixty steps of 1/60 may add up to just under 1.0, and
    // --seconds 1 would then run a 61st frame. A limit of 0 loads the scene but runs no frame.
    return options_.seconds >= 0 && Time::realtimeAsDouble() + 1e-9 >= options_.seconds;
}

int Engine::RunHeadless() {
    render::RenderSystem renderer(*world_, std::make_unique<render::NullBackend>());
    if (!options_.screenshotAt.empty())
        renderer.ScheduleCaptures(options_.screenshotAt, options_.screenshotDir);
    world_->LoadSceneNow(firstScene_);
    while (!Application::quitRequested() && !TimeIsUp()) Step();
    return 0;
}

int Engine::RunWindowed() {
    std::string error;
    auto window = Window::Open("Beat Roll", options_.width, options_.height, error);
    if (!window) {
        Log("Cannot open the window: " + error + " (try --headless)");
        return 1;
    }
    auto backend = std::make_unique<render::Gles3Backend>();
    if (!backend->ok()) {
        Log("Cannot start the renderer (try --headless)");
        return 1;
    }
    {
        render::RenderSystem renderer(*world_, std::move(backend));
        if (!options_.screenshotAt.empty())
            renderer.ScheduleCaptures(options_.screenshotAt, options_.screenshotDir);
        if (options_.stepped) renderer.DrawOnlyWhenDue(0.5);
        world_->LoadSceneNow(firstScene_);
        SteadyClock wall;
        const double frameTime = 1.0 / options_.fps;
        // Set one frame back so the first dt is about 1/fps instead of nearly zero. The clock
        // starts after the scene has loaded, so loading time is not counted.
        double last = wall.Now() - frameTime;
        while (!Application::quitRequested() && !TimeIsUp()) {
            window->PollEvents(*world_);
            // Polling may itself request the quit; leaving here avoids running one more frame.
            if (Application::quitRequested()) break;
            if (options_.stepped) {
                Step();
                if (renderer.drewLastFrame()) window->Present();
                continue;
            }
            double start = wall.Now();
            // Measured from start to start, so it takes in the last frame's work, presenting and
            // sleep, and game time keeps pace with real time.
            StepBy(start - last);
            last = start;
            window->Present();
            // Swap may not wait for the display (no vsync under Xvfb): keep to the frame rate.
            double spare = frameTime - (wall.Now() - start);
            // At 60 fps a frame that took 10 ms sleeps about 6.7 ms. One that took 20 ms does not
            // sleep, and the next dt is about 0.02.
            if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
        // The renderer's GPU objects go before the window's context.
    }
    return 0;
}

}  // namespace engine
