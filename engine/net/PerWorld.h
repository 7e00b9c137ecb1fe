#pragma once
// A service that lives exactly as long as the current World: made on first use, polled once per
// frame in T::kPhase, and dropped together with its world (tests make many worlds in a row, often
// at the same address, so the service cannot just remember a pointer).
//
// T needs a default constructor, a static `kPhase` and `void Poll()`. Main thread only.

#include <memory>

#include "engine/core/World.h"

namespace engine {

template <class T>
class PerWorld {
public:
    static T& Get() {
        if (!instance_) {
            // The token rides in the world's system list; when the world drops that list, the
            // token's destructor drops the service with it.
            auto token = std::make_shared<Token>();
            World::Current().AddSystem(T::kPhase, [token] {
                if (instance_) instance_->Poll();
            });
            instance_ = std::make_unique<T>();
        }
        return *instance_;
    }
    // The service of the current world, or nullptr when none was made.
    static T* Find() { return instance_.get(); }

private:
    struct Token {
        Token() = default;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { instance_.reset(); }
    };
    static inline std::unique_ptr<T> instance_;
};

}  // namespace engine
