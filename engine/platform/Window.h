#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context. Turns the platform's events into the
// engine's: the left mouse button is the single touch, Escape is the back key, losing or
// regaining focus pauses or resumes the app, closing the window quits.

#include <memory>
#include <string>

namespace engine {

class World;

class Window {
public:
    // Opens a window of width x height pixels; nothing (and error set) when it cannot.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every waiting event to Input, Screen, Application and the world.
    void PollEvents(World& world);
    void Present();
    // The drawable size in pixels (also kept in Screen).
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Window() = default;
    void UpdateSize();

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    int width_ = 0, height_ = 0;
    bool buttonHeld_ = false;
    bool paused_ = false;
};

}  // namespace engine
