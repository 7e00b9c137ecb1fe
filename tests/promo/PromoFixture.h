#pragma once
// A world with the configuration table pointed at a temporary service folder (served as
// file://), the addresses the URL opener was asked to open, and frame stepping.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreensPresent.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/InstalledApps.h"

namespace promotest {

class PromoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        engine::platform::InstalledApps::Reset();
        dir = std::filesystem::temp_directory_path() /
              ("promo_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "service");
        cfg = &RemoteCfg::Create();
        cfg->Server = Url("");
        cfg->VersionCode = 10;
    }
    void TearDown() override {
        engine::platform::InstalledApps::Reset();
        std::filesystem::remove_all(dir);
    }

    std::string Url(const std::string& path) const { return "file://" + dir.string() + path; }
    void Serve(const std::string& path, const std::string& body) const {
        // The path must start with a slash. It is cut off here because joining an absolute path
        // would replace dir instead of extending it.
        std::filesystem::create_directories((dir / path.substr(1)).parent_path());
        std::ofstream(dir / path.substr(1), std::ios::binary) << body;
    }

    void Step(double dt = 0.02) {
        engine::Input::BeginFrame();
        world.Frame(dt);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Frames until no transfer runs (file:// replies come within a few).
    void Settle() {
        for (int i = 0; i < 200; ++i) {
            Step();
            if (engine::net::Http::activeCount() == 0) {
                // One finished transfer may lead to the next, so it counts as settled only if none
                // is running three frames later.
                Steps(3);
                if (engine::net::Http::activeCount() == 0) return;
            }
            engine::net::Http::WaitForActivity(5);
        }
    }

    // The web addresses handed to the URL opener (headless, it logs each one).
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const std::string& line : openLog.lines())
            if (line.rfind("Open ", 0) == 0 && engine::platform::UrlOpener::IsWebAddress(line.substr(5)))
                urls.push_back(line.substr(5));
        return urls;
    }

    engine::World world;
    RemoteCfg* cfg = nullptr;
    std::filesystem::path dir;
    engine::LogCapture openLog;
};

}  // namespace promotest
