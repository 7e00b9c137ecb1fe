#pragma once
// The game's random source. Seed it for a repeatable run.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed) { Engine().seed(seed); }
    // A whole number in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
