#pragma once
// Numbers in log lines, written as the game has always written them: floats with up to seven
// significant digits ("12.5", "0.1"), vectors as "(x, y, z)" with one decimal.

#include <cstdio>
#include <string>

#include "engine/core/Math.h"

inline std::string RunText(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

inline std::string RunText(engine::Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}
