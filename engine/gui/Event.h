#pragma once
// A list of callbacks run in order by Invoke. A copy (an Instantiate) starts with no listeners,
// since listeners added in code point at the original's objects.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    int AddListener(Listener fn) {
        listeners_.emplace_back(++nextId_, std::move(fn));
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // A listener may add or remove listeners; this call runs the ones there when it began.
    // One that throws is logged and the rest still run.
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& [id, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log(std::string("Event listener failed: ") + e.what());
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace engine::gui
