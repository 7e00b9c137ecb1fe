#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

Touch Input::GetTouch(int /*index*/) {
    Touch t;
    t.position = position_;
    t.deltaPosition = position_ - lastPosition_;
    if (down_)
        t.phase = TouchPhase::Began;
    else if (up_)
        t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.Length() > 0)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(KeyCode key) {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::QueuePointer(PointerEvent e, Vector2 screenPos) {
    queue_.push_back({false, e, KeyCode::Escape, screenPos});
}

void Input::QueueKey(KeyCode key) {
    queue_.push_back({true, PointerEvent::Move, key, {}});
}

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    keysDown_.clear();
    lastPosition_ = position_;
    // Apply events until one would change the press state a second time in this frame.
    while (!queue_.empty()) {
        Event e = queue_.front();
        if (e.isKey) {
            keysDown_.push_back(e.key);
            queue_.pop_front();
            continue;
        }
        if (e.pointer == PointerEvent::Down) {
            if (down_ || up_) break;
            down_ = true;
            held_ = true;
            position_ = lastPosition_ = e.pos;
        } else if (e.pointer == PointerEvent::Up) {
            if (down_ || up_) break;
            up_ = true;
            held_ = false;
            position_ = e.pos;
        } else {
            position_ = e.pos;
            queue_.pop_front();
            break;  // one move per frame, so drags are seen as motion
        }
        queue_.pop_front();
    }
}

void Input::Reset() {
    queue_.clear();
    down_ = held_ = up_ = false;
    position_ = lastPosition_ = {};
    keysDown_.clear();
}

}  // namespace engine
