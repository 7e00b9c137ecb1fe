/*
 * Checks the path from a text script to the input state a frame sees, and the parsing of the
 * command line. InputScript::Parse turns lines into timed steps, Feed queues those that are due,
 * and Input::BeginFrame moves queued events into the current frame. Input and Screen keep static
 * state, so the tests that change it put it back at their end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"

using namespace engine;

namespace {

TEST(InputScript, ParsesEveryActionAndFeedsInput) {
    std::string error;
    auto s = InputScript::Parse(
        "# a comment\n\n12.5 tap 540 1200\n13.0 down 540 1500\n13.2 move 700 1500\n"
        "13.4 up\n20 back\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->steps().size(), 5u);
    EXPECT_EQ(s->steps()[0].verb, InputScript::Verb::Tap);
    EXPECT_FALSE(s->steps()[3].hasPos);

    // This screen halves the script's canvas positions: the tap at 540, 1200 lands at x 270 and
    // 600 from the top, which is 960 - 600 = 360 from the bottom.
    Screen::SetSize(540, 960);
    Input::Reset();
    s->Feed(12.5);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 270);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 960 - 600) << "canvas y counts from the top";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the release of a tap comes a frame later";
    // Queues the remaining steps at once. Input spreads events that would clash over several
    // frames, so the results are gathered over five of them.
    s->Feed(20);
    bool back = false, pressed = false, released = false;
    for (int i = 0; i < 5; ++i) {
        Input::BeginFrame();
        pressed |= Input::GetMouseButtonDown(0);
        released |= Input::GetMouseButtonUp(0);
        back |= Input::GetKeyDown(KeyCode::Escape);
    }
    EXPECT_TRUE(pressed && released && back);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 350) << "the drag moved to 700 on the canvas";
    EXPECT_TRUE(s->finished());
    Screen::SetSize(1080, 1920);
    Input::Reset();
}

TEST(Input, APressKeepsItsOwnPositionForItsFrame) {
    Input::Reset();
    Input::QueuePointer(PointerEvent::Down, {10, 20});
    Input::QueuePointer(PointerEvent::Move, {30, 40});
    Input::QueueKey(KeyCode::Escape);
    Input::QueuePointer(PointerEvent::Up, {50, 60});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 30);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
    Input::BeginFrame();
    // The key and the release do not clash, so both arrive in this frame, while the move before
    // them needed one of its own.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().x, 50);
    Input::Reset();
}

TEST(InputScript, RefusesBadLinesWithTheLineNumber) {
    // The fifth text has well-formed lines whose times run backwards.
    const char* bad[] = {"x tap 1 2",  "1 jump 1 2",  "1 tap 5", "1 tap",      "2 tap 1 2\n1 tap 1 2",
                         "1 back 3 4", "1 tap 1 2 3", "-1 up",   "1 tap nan 2"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        EXPECT_NE(error.find("line "), std::string::npos) << text;
    }
}

TEST(EngineOptions, UnknownOrBadOptionsGiveExitCode2) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int code;
    };
    const Case cases[] = {
        {{"game", "--headless", "--fps", "30", "--seconds", "1.5", "--data-dir", "/tmp/x"}, true, 0},
        {{"game", "--stepped", "--autoplay"}, true, 0},
        {{"game", "--bogus"}, false, 2},
        {{"game", "--fps"}, false, 2},
        {{"game", "--fps", "0"}, false, 2},
        {{"game", "--seconds", "-1"}, false, 2},
        {{"game", "--help"}, false, 0},
    };
    for (const auto& c : cases) {
        EngineOptions o;
        // Starts at a value no case expects, so a refusal that leaves code alone is caught.
        int code = -1;
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        bool ok = ParseEngineOptions(static_cast<int>(argv.size()), argv.data(), o, code);
        EXPECT_EQ(ok, c.ok) << c.args[1];
        if (!ok) {
            EXPECT_EQ(code, c.code) << c.args[1];
        }
    }
}

}  // namespace
