#pragma once
// Injected input for tests and demos. One event a line, at a time in seconds of game run:
//   12.5 tap 540 1200     13.0 down 540 1500     13.2 move 700 1500     13.4 up     20 back
// Coordinates are on the 1080x1920 reference canvas, x from the left, y from the top.
// Blank lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputScript {
public:
    enum class Verb { Tap, Down, Move, Up, Back };
    struct Step {
        double time;
        Verb verb;
        Vector2 canvasPos;
        bool hasPos;
    };

    // Parses the text; on a bad line returns nothing and sets error ("line 3: ...").
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Queues every step due at or before time into Input.
    void Feed(double time);
    bool finished() const { return next_ >= steps_.size(); }
    const std::vector<Step>& steps() const { return steps_; }

    // Canvas point (top-left origin) to screen pixels (bottom-left origin).
    static Vector2 CanvasToScreen(Vector2 canvas);

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    Vector2 lastPos_{540, 960};
};

}  // namespace engine
