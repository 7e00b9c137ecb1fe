// The composition root's wiring: every link is filled once the game is registered, and an
// empty one is named and fails a headless run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/Links.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameSetup.h"
#include "game/Wiring.h"
#include "run/RunLinks.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Starts a headless engine on a data folder of its own for each test and registers the game on it,
// so each test begins with the links filled.
class Wiring : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("wiring-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(dir_);
        engine::EngineOptions o;
        o.headless = true;
        o.dataDir = dir_.string();
        game_ = std::make_unique<engine::Engine>(o);
        RegisterGame();
    }
    void TearDown() override {
        // The engine goes first, so that it is gone before its data folder is deleted.
        game_.reset();
        // The quit request and exit code outlive the engine. Without this, the code 3 from the
        // empty-link test could reach the test that expects 0.
        engine::Application::ClearQuit();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> game_;
};

// The three checks share one collector, so a failure prints the names of the empty links.
// CheckWiring then covers the same ground through the call that reports and sets the exit code.
TEST_F(Wiring, EveryLinkIsFilledOnceTheGameIsRegistered) {
    links::LinkCheck check;
    CheckDataLinks(check);
    CheckServiceLinks(check);
    CheckRunLinks(check);
    EXPECT_THAT(check.missing(), IsEmpty());
    EXPECT_TRUE(CheckWiring("test"));
    EXPECT_EQ(engine::Application::exitCode(), 0);
}

TEST_F(Wiring, AnEmptyLinkIsNamedAndEndsAHeadlessRunWithAFailure) {
    // The slots are shared by the whole process, so the original function is kept and put back as
    // soon as the check has run.
    auto kept = RunServices::slots().showPopup;
    RunServices::slots().showPopup = nullptr;
    engine::LogCapture log;
    EXPECT_FALSE(CheckWiring("2.Game"));
    RunServices::slots().showPopup = kept;
    EXPECT_THAT(log.lines(), Contains("link not connected: RunServices.showPopup"));
    // The count is 1 because only showPopup was emptied; another unfilled link would change this
    // line.
    EXPECT_THAT(log.lines(), Contains("2.Game: 1 links not connected"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 3);
}

// Needs no engine: the links here are local functions, two of them empty.
TEST(LinkCheck, NamesEachEmptyLinkAndCallsGiveTheFallback) {
    std::function<int(int)> filled = [](int x) { return x + 1; };
    std::function<int(int)> empty;
    std::function<void()> emptyAction;
    links::LinkCheck check;
    check("Test.filled", filled);
    check("Test.empty", empty);
    check("Test.emptyAction", emptyAction);
    EXPECT_EQ(check.missing(), (std::vector<std::string>{"Test.empty", "Test.emptyAction"}));

    engine::LogCapture log;
    // The third argument is the fallback and the rest go to the function: the filled link gives 1
    // + 1 = 2 and ignores -1, while the empty one below returns -1.
    EXPECT_EQ(links::Call(filled, "Test.filled", -1, 1), 2);
    EXPECT_EQ(links::Call(empty, "Test.neverFilled", -1, 1), -1);
    // A link that returns nothing takes no fallback; calling it empty only logs its name.
    links::Call(emptyAction, "Test.neverFilledAction");
    EXPECT_THAT(log.lines(), Contains("link not connected: Test.neverFilled"));
    EXPECT_THAT(log.lines(), Contains("link not connected: Test.neverFilledAction"));
}

}  // namespace
