#pragma once
// Answers on their way from a stand-in service: each call runs on the main thread once its time
// of real time has come. Owned by the service of one world, which runs the due ones every frame.

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace engine::sdk {

class DelayedCalls {
public:
    // fn runs at the first RunDue once delay seconds of real time have passed.
    void After(double delay, std::function<void()> fn) {
        calls_.push_back({Time::realtimeAsDouble() + delay, std::move(fn)});
    }

    // Runs the due calls, earlier ones first; calls due at the same time in the order asked.
    void RunDue() {
        const double now = Time::realtimeAsDouble();
        // Taken out first: a call may ask again, and its answer must wait for a later frame.
        auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                           [now](const Call& c) { return c.at > now + 1e-9; });
        std::vector<Call> due(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
        calls_.erase(split, calls_.end());
        std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.at < b.at; });
        for (auto& c : due) c.fn();
    }

private:
    struct Call {
        double at;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
};

}  // namespace engine::sdk
