/*
 * Checks the sink that writes events as JSON lines, the guard that swaps the current sink, and the
 * command line option that names the log file. The last test joins them: an engine given that path
 * installs a file sink for as long as it lives. Files go into a temporary directory that the
 * fixture makes for a test and removes afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/Analytics.h"

namespace {

using namespace engine::sdk;

// Returns the lines without their line ends; a file that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsSinkTest : public ::testing::Test {
protected:
    AnalyticsSinkTest() {
        // The seed and the test name keep directories of different tests apart, and the removal
        // below clears leftovers of an earlier run under the same name.
        dir_ = std::filesystem::temp_directory_path() /
               ("analytics-sink-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // Sinks are locals of the test body, so their files are closed before the directory is
    // removed.
    ~AnalyticsSinkTest() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(AnalyticsSinkTest, JsonLinesKeepParameterOrderAndEscapeTexts) {
    auto path = dir_ / "events.jsonl";
    {
        // The inner block closes the file before a second sink opens the same path, which shows
        // that opening appends and does not truncate.
        JsonLinesSink sink(path.string());
        ASSERT_TRUE(sink.ok());
        // The name holds quotes, a backslash, a line break and a control byte, which would break
        // the one-line format unescaped. JSON has no NaN, so that value is written as null.
        sink.LogEvent("song_result", {{"location", std::string("POPUP_CLOSE")},
                                      {"progress", 0.25f},
                                      {"score", -3},
                                      {"name", std::string("a \"b\"\\\n\x01")},
                                      {"bad", std::numeric_limits<float>::quiet_NaN()}});
        sink.LogEvent("tutorial", {});
        sink.SetUserProperty("uid", "x");
    }
    JsonLinesSink again(path.string());  // appends
    again.LogEvent("screen", {{"item_name", std::string("SHOP")}});
    EXPECT_EQ(ReadLines(path),
              (std::vector<std::string>{
                  R"({"event":"song_result","params":{"location":"POPUP_CLOSE","progress":0.25,"score":-3,)"
                  R"("name":"a \"b\"\\\n\u0001","bad":null}})",
                  R"({"event":"tutorial","params":{}})",
                  R"({"user_property":"uid","value":"x"})",
                  R"({"event":"screen","params":{"item_name":"SHOP"}})",
              }));
}

TEST_F(AnalyticsSinkTest, AFileThatCannotOpenDropsCalls) {
    // The parent folder does not exist and the sink must not create it.
    JsonLinesSink sink((dir_ / "missing" / "events.jsonl").string());
    EXPECT_FALSE(sink.ok());
    sink.LogEvent("x", {});  // no crash, nothing written
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(AnalyticsSinkTest, ScopedSinkPutsThePreviousOneBack) {
    auto outer = std::make_shared<RecordingSink>();
    ScopedAnalyticsSink useOuter(outer);
    {
        auto inner = std::make_shared<RecordingSink>();
        // Guards nest: the end of this block puts the outer sink back.
        ScopedAnalyticsSink useInner(inner);
        Analytics::sink().LogEvent("inner", {});
        EXPECT_EQ(inner->events.size(), 1u);
    }
    Analytics::sink().LogEvent("outer", {});
    ASSERT_EQ(outer->events.size(), 1u);
    EXPECT_EQ(outer->events[0].name, "outer");
}

TEST_F(AnalyticsSinkTest, TheOptionNamesTheFileAndOtherOptionsStillParse) {
    std::vector<std::string> args = {"game", "--headless", "--analytics-log", "a.jsonl", "--log", "g.log"};
    std::vector<char*> argv;
    // The parser takes writable char pointers, which point into these strings, so args must stay
    // unchanged while argv is used.
    for (auto& a : args) argv.push_back(a.data());
    engine::EngineOptions o;
    int code = -1;
    ASSERT_TRUE(engine::ParseEngineOptions(static_cast<int>(argv.size()), argv.data(), o, code));
    EXPECT_EQ(o.analyticsLogPath, "a.jsonl");
    EXPECT_EQ(o.logPath, "g.log");
    EXPECT_TRUE(o.headless);

    // The option comes last with no file after it, so parsing fails with exit code 2.
    std::vector<std::string> bad = {"game", "--analytics-log"};
    std::vector<char*> badv;
    for (auto& a : bad) badv.push_back(a.data());
    engine::EngineOptions o2;
    EXPECT_FALSE(engine::ParseEngineOptions(2, badv.data(), o2, code));
    EXPECT_EQ(code, 2);
    EXPECT_NE(std::string(engine::EngineUsage()).find("--analytics-log FILE"), std::string::npos);
}

TEST_F(AnalyticsSinkTest, TheEngineWritesEventsToTheNamedFileWhileItRuns) {
    auto path = dir_ / "run.jsonl";
    engine::EngineOptions o;
    o.headless = true;
    // Keeps the engine's data inside the test's own directory.
    o.dataDir = (dir_ / "data").string();
    o.analyticsLogPath = path.string();
    {
        engine::Engine game(o);
        Analytics::sink().LogEvent("tutorial", {});
    }
    Analytics::sink().LogEvent("after", {});  // dropped once the engine is gone
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{R"({"event":"tutorial","params":{}})"}));
}

}  // namespace
