/*
 * Drives an in-game log window through real log calls and button clicks. The fixture builds the
 * window in a fresh world and points the data path at a temporary folder; the tests then log lines
 * and read back the entries, the visible lines, the text or the saved file. Running a frame is
 * part of the contract, since lines logged by another thread join the entries only when it runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "ui/ConsoleIngame.h"

namespace {

class ConsoleIngameTest : public ::testing::Test {
protected:
    ConsoleIngameTest() {
        engine::LogSinks::ToStderr(false);
        dir = std::filesystem::temp_directory_path() / ("console-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        canvas = &engine::GameObject::Create("Canvas");
        console = &ConsoleIngame::Build(*canvas);
        world.Frame(0.02);
        console->Clear();  // what building the window logged
    }
    ~ConsoleIngameTest() override {
        engine::LogSinks::ToStderr(true);
        std::filesystem::remove_all(dir);
    }
    // ASSERT leaves only this function when the name is not found; the calling test runs on.
    void Click(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::gui::Button>()->onClick.Invoke();
    }

    engine::World world;
    std::filesystem::path dir;
    // Neither pointer owns its object; once the canvas is destroyed both are off limits.
    engine::GameObject* canvas = nullptr;
    ConsoleIngame* console = nullptr;
};

TEST_F(ConsoleIngameTest, ShowsLinesCollapsesRepeatsAndClears) {
    engine::Log("a");
    engine::Log("b");
    engine::Log("a");
    world.Frame(0.02);
    EXPECT_EQ(console->VisibleLines(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(console->logText->text, "a\nb\na\n");

    Click("Collapse");
    world.Frame(0.02);
    // A repeat is counted at the place of its first appearance, so a, b, a becomes a (2), b.
    EXPECT_EQ(console->VisibleLines(), (std::vector<std::string>{"a (2)", "b"}));
    EXPECT_EQ(console->logText->text, "a (2)\nb\n");

    Click("Clear");
    world.Frame(0.02);
    EXPECT_TRUE(console->VisibleLines().empty());
    EXPECT_EQ(console->logText->text, "");
}

TEST_F(ConsoleIngameTest, LinesFromOtherThreadsArriveOnTheNextFrame) {
    std::thread worker([] {
        for (int i = 0; i < 100; ++i) engine::Log("worker");
    });
    worker.join();
    EXPECT_TRUE(console->entries().empty());
    world.Frame(0.02);
    EXPECT_EQ(console->entries().size(), 100u);
}

TEST_F(ConsoleIngameTest, SavesEveryLineToLogsIniAndReportsAFailure) {
    engine::Log("first");
    engine::Log("first");
    console->Collapse();
    ASSERT_TRUE(console->Save());
    // Both lines are written out although Collapse was called: it changes what is shown, not what
    // is kept.
    auto text = engine::ReadFile((dir / "logs.ini").string());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "first\nfirst\n");

    // The parent folder does not exist, so the file cannot be opened.
    engine::Application::SetPersistentDataPath((dir / "missing" / "deeper").string());
    engine::LogCapture log;
    EXPECT_FALSE(console->Save());
    EXPECT_EQ(log.Count("Console: cannot save"), 1);
}

TEST_F(ConsoleIngameTest, KeepsOnlyTheNewestLinesAndStopsListeningWhenDestroyed) {
    for (std::size_t i = 0; i < ConsoleIngame::kMaxEntries + 5; ++i) engine::Log(std::to_string(i));
    world.Frame(0.02);
    ASSERT_EQ(console->entries().size(), ConsoleIngame::kMaxEntries);
    // Five lines too many push out 0 to 4, which leaves 5 as the oldest.
    EXPECT_EQ(console->entries().front().line, "5");

    engine::Destroy(*canvas);
    world.Frame(0.02);
    engine::Log("after");  // must not reach the destroyed console
    world.Frame(0.02);
}

}  // namespace
