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
    // Keys up to the next pointer event, then that one event: a press, a release or one move
    // a frame, so each is seen with its own position and drags are seen as motion.
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        if (e.isKey) {
            keysDown_.push_back(e.key);
            continue;
        }
        position_ = e.pos;
        if (e.pointer == PointerEvent::Down) {
            down_ = true;
            held_ = true;
            lastPosition_ = e.pos;
        } else if (e.pointer == PointerEvent::Up) {
            up_ = true;
            held_ = false;
        }
        break;
    }
}

void Input::Reset() {
    queue_.clear();
    down_ = held_ = up_ = false;
    position_ = lastPosition_ = {};
    keysDown_.clear();
}

}  // namespace engine
