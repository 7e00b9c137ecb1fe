// The window's events reach the engine: the left button is the touch (y flipped to the
// bottom-left origin), Escape is the back key, focus loss and gain pause and resume, and
// closing quits. Needs a display; the Xvfb flow runs it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"

namespace {

class PauseRecorder : public engine::Component {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the Xvfb flow runs these)";
        std::string error;
        window = engine::Window::Open("events", 540, 960, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        engine::Input::Reset();
        engine::Application::ClearQuit();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Application::ClearQuit();
        engine::Screen::SetSize(1080, 1920);
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Frame() {
        window->PollEvents(world);
        engine::Input::BeginFrame();
        world.Frame(0.02);
    }
    std::unique_ptr<engine::Window> window;
    engine::World world;
};

TEST_F(WindowEvents, MouseIsTheTouchWithTheOriginAtTheBottomLeft) {
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
    for (int i = 0; i < 5; ++i) Frame();  // the display's own first events (pointer entering)
    Button(SDL_MOUSEBUTTONDOWN, 100, 200);
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 100);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, 960 - 200);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 150;
    move.motion.y = 260;
    Push(move);
    move.motion.x = 160;
    move.motion.y = 300;
    Push(move);  // merged with the one before: only the latest position counts
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 160);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, 960 - 300);
    Button(SDL_MOUSEBUTTONUP, 160, 300);
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    // Other buttons are not the touch.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
}

TEST_F(WindowEvents, EscapeFocusAndQuit) {
    auto& rec = engine::GameObject::Create("Recorder").AddComponent<PauseRecorder>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    Frame();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));

    // A press held when focus goes is let go, so nothing stays pressed while paused.
    Button(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Push(focus);  // twice: still one pause
    Frame();
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    Frame();
    EXPECT_EQ(rec.calls, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
