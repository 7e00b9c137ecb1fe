#pragma once
// Single-touch input and the back key. Positions are screen pixels, origin at the bottom left.
// Events queue up and are applied one frame at a time, so a tap (down and up given together)
// is seen as a press in one frame and a release in the next.

#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, Space, Return };
enum class PointerEvent { Down, Move, Up };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetMouseButtonDown(int button) { return button == 0 && down_; }
    static bool GetMouseButton(int button) { return button == 0 && held_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && up_; }
    static Vector3 mousePosition() { return {position_.x, position_.y, 0}; }
    static int touchCount() { return (held_ || up_) ? 1 : 0; }
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool touchSupported() { return true; }

    // Feeding, from the window, a script or a test.
    static void QueuePointer(PointerEvent e, Vector2 screenPos);
    static void QueueKey(KeyCode key);
    // Applies the next queued events; called by the engine at the start of each frame.
    static void BeginFrame();
    static void Reset();

private:
    struct Event {
        bool isKey;
        PointerEvent pointer;
        KeyCode key;
        Vector2 pos;
    };
    static inline std::deque<Event> queue_;
    static inline bool down_ = false, held_ = false, up_ = false;
    static inline Vector2 position_{}, lastPosition_{};
    static inline std::vector<KeyCode> keysDown_;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    static Rect safeArea() { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine
