#pragma once
// Whole launches of the game on a stepped clock, in a temporary player folder. The suite makes
// one fresh save (its launch ends in the tutorial run); each test starts from a copy of it, so
// a launch is a returning player's and lands on the home screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "game/GameSetup.h"
#include "ui/DailyReward.h"
#include "ui/HomeController.h"
#include "ui/UISupport.h"

namespace hometest {

namespace fs = std::filesystem;

inline constexpr const char* kDay = "2027-03-01T09:00:00";

class HomeFlow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        seed_ = fs::temp_directory_path() / ("home-seed-" + std::to_string(::getpid()));
        fs::remove_all(seed_);
        Launcher first(seed_);
        ASSERT_TRUE(first.RunUntil([] { return engine::World::Current().activeSceneName() == "2.Game"; }, 30))
            << "a fresh save starts with the tutorial run";
    }
    static void TearDownTestSuite() { fs::remove_all(seed_); }

    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold a '/'
        dir_ = fs::temp_directory_path() / ("home-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::copy(seed_, dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    // One launch of the game; Engine owns the world, the clock and the store.
    struct Launcher {
        explicit Launcher(const fs::path& dir, const std::string& now = kDay) {
            engine::EngineOptions o;
            o.headless = true;
            o.fps = 50;
            o.dataDir = dir.string();
            o.now = now;
            engine = std::make_unique<engine::Engine>(o);
            RegisterGame();
            engine->world().LoadSceneNow("0.Loading");
        }
        bool RunUntil(const std::function<bool()>& done, double seconds) {
            const double end = engine::Time::realtimeAsDouble() + seconds;
            while (engine::Time::realtimeAsDouble() < end) {
                engine->Step();
                if (done()) return true;
            }
            return false;
        }
        std::unique_ptr<engine::Engine> engine;
    };

    // A returning player's launch, run until the home screen has had its first second.
    void LaunchHome() {
        game_ = std::make_unique<Launcher>(dir_);
        ASSERT_TRUE(game_->RunUntil([] { return HomeController::Present(); }, 30)) << "no home screen";
        Run(1.0);
        // The day's first visit offers the daily gift over the home: put it away.
        if (DailyReward::Instance && DailyReward::Instance->isOpen()) {
            DailyReward::Instance->BtnCloseSub_Click();
            Run(0.5);
        }
    }
    void Step() { game_->engine->Step(); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) Step();
    }
    // A tap at a point of the 1080x1920 canvas, x from the left, y from the top.
    void Tap(float x, float y) {
        engine::gui::Canvas::ForceUpdateCanvases();
        engine::Vector2 p = engine::InputScript::CanvasToScreen({x, y});
        engine::Input::QueuePointer(engine::PointerEvent::Down, p);
        engine::Input::QueuePointer(engine::PointerEvent::Up, p);
        Step();
        Step();
    }
    void Back() {
        engine::Input::QueueKey(engine::KeyCode::Escape);
        Step();
    }
    // A button's centre as a canvas tap point.
    static engine::Vector2 TapPointOf(const engine::gui::Button& b) {
        engine::gui::Canvas::ForceUpdateCanvases();
        engine::Vector2 c[4];
        static_cast<engine::gui::RectTransform&>(b.transform()).GetWorldCorners(c);
        engine::Vector2 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        const float scale = 1920.0f / static_cast<float>(engine::Screen::height());
        return {mid.x * scale, 1920 - mid.y * scale};
    }
    void TapButton(const engine::gui::Button& b) {
        engine::Vector2 p = TapPointOf(b);
        Tap(p.x, p.y);
    }
    std::size_t PopupCount() const {
        return UISupport::Instance && UISupport::Instance->popupParent
                   ? UISupport::Instance->popupParent->children().size()
                   : 0;
    }

    static inline fs::path seed_;
    fs::path dir_;
    std::unique_ptr<Launcher> game_;
    engine::LogCapture log_;
};

}  // namespace hometest
