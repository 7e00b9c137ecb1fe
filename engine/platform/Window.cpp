/*
 * Owns the SDL window and its OpenGL ES context, and translates SDL events into engine input, size
 * and pause calls. Open comes first, since the other methods rely on the handles it creates.
 * PollEvents then drains the event queue, using buttonHeld_ and paused_ across calls to drop
 * presses, releases and pauses that do not pair up, and Present shows the drawn frame. UpdateSize
 * keeps the drawable size that pointer conversion depends on.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context goes before the window it was made for. Either may be null when Open gave up
    // halfway.
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL's video stays up: quitting it unloads the GL driver, which leaves behind an
        // allocation the leak checker cannot attribute. The process is ending anyway.
    }
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used here. From here on an early return
    // destroys w, and ~Sdl frees whatever was already made.
    std::unique_ptr<Window> w(new Window());
    w->sdl_ = std::make_unique<Sdl>();
    // SDL uses these attributes when it creates the window and context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    w->sdl_->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->sdl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
    if (!w->sdl_->context) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    w->UpdateSize();
    return w;
}

// Defined here because unique_ptr needs the complete Sdl type to delete it.
Window::~Window() = default;

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(sdl_->window, &width_, &height_);
    // A zero size is kept in the members but not passed on, so Screen holds its last usable size.
    if (width_ > 0 && height_ > 0) Screen::SetSize(width_, height_);
}

namespace {
// Window points (origin top left) to drawable pixels (origin bottom left).
Vector2 ToScreen(SDL_Window* window, int x, int y, int drawW, int drawH) {
    // On a high-DPI display points and pixels differ: with an 800x600 window and a 1600x1200
    // drawable, point (100, 50) becomes (200, 1100).
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    float sx = w > 0 ? static_cast<float>(drawW) / w : 1;
    float sy = h > 0 ? static_cast<float>(drawH) / h : 1;
    return {x * sx, drawH - y * sy};
}
}  // namespace

void Window::PollEvents(World& world) {
    // Moves are merged so a fast mouse cannot queue more motion than frames can take.
    bool pendingMove = false;
    Vector2 movePos;
    // Called before a press or release is queued, so the merged move keeps its place in the order.
    auto flushMove = [&] {
        if (pendingMove) Input::QueuePointer(PointerEvent::Move, movePos);
        pendingMove = false;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || buttonHeld_) break;
                flushMove();
                buttonHeld_ = true;
                Input::QueuePointer(PointerEvent::Down,
                                    ToScreen(sdl_->window, e.button.x, e.button.y, width_, height_));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !buttonHeld_) break;
                flushMove();
                buttonHeld_ = false;
                Input::QueuePointer(PointerEvent::Up,
                                    ToScreen(sdl_->window, e.button.x, e.button.y, width_, height_));
                break;
            case SDL_MOUSEMOTION:
                // Motion without the button is dropped, as a touch has no hover.
                if (!buttonHeld_) break;
                pendingMove = true;
                movePos = ToScreen(sdl_->window, e.motion.x, e.motion.y, width_, height_);
                break;
            case SDL_KEYDOWN:
                // Holding a key down counts as one press.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    Input::QueueKey(KeyCode::Escape);
                if (e.key.keysym.sym == SDLK_SPACE) Input::QueueKey(KeyCode::Space);
                if (e.key.keysym.sym == SDLK_RETURN) Input::QueueKey(KeyCode::Return);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Minimising can bring both events; the flag lets only the first send a
                        // pause.
                        if (!paused_) {
                            paused_ = true;
                            // A finger lifted by the system: release the touch so nothing stays held.
                            if (buttonHeld_) {
                                flushMove();
                                // With this cleared, the real button release arriving later is
                                // ignored, so there is no second Up.
                                buttonHeld_ = false;
                                Input::QueuePointer(PointerEvent::Up, Input::GetTouch(0).position);
                            }
                            world.SendApplicationPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (paused_) {
                            paused_ = false;
                            world.SendApplicationPause(false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    // Motion still pending when the queue runs dry goes out in this call.
    flushMove();
}

void Window::Present() {
    SDL_GL_SwapWindow(sdl_->window);
}

}  // namespace engine
