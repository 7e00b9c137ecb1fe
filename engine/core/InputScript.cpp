/*
 * Turns a text script into timed steps and replays them into Input as the game clock advances.
 * Parse checks each line and rejects the whole script at the first bad one; Load does the same
 * from a file. Feed then walks the steps once, in order, converting canvas points to screen pixels
 * before queuing them. It must be called with times that grow, since a step once fed is not fed
 * again.
 */
#include "engine/core/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
            return std::nullopt;
        };
        Step s{};
        try {
            size_t used = 0;
            s.time = std::stod(first, &used);
            // stod stops at the first character it cannot use: "12x" gives 12 with used at 2 of 3,
            // so the whole word must be checked.
            if (used != first.size()) return fail("bad time");
        } catch (...) {
            return fail("bad time");
        }
        // stod also accepts "nan" and "inf", and a NaN would slip through both comparisons with <.
        if (!std::isfinite(s.time) || s.time < 0) return fail("bad time");
        // Feed stops at the first step not yet due, so steps must be in time order. Equal times
        // are allowed.
        if (s.time < lastTime) return fail("times must not go back");
        lastTime = s.time;
        std::string verb;
        if (!(ls >> verb)) return fail("missing action");
        if (verb == "tap")
            s.verb = Verb::Tap;
        else if (verb == "down")
            s.verb = Verb::Down;
        else if (verb == "move")
            s.verb = Verb::Move;
        else if (verb == "up")
            s.verb = Verb::Up;
        else if (verb == "back")
            s.verb = Verb::Back;
        else
            return fail("unknown action '" + verb + "'");
        float x, y;
        if (ls >> x) {
            if (!(ls >> y)) return fail("a position needs x and y");
            if (!std::isfinite(x) || !std::isfinite(y)) return fail("bad position");
            s.canvasPos = {x, y};
            s.hasPos = true;
        } else {
            s.hasPos = false;
        }
        std::string extra;
        // A line without a position leaves the stream failed, and nothing more could be read from
        // it until it is cleared.
        if (ls.clear(), ls >> extra) return fail("unexpected '" + extra + "'");
        bool needsPos = s.verb == Verb::Tap || s.verb == Verb::Down || s.verb == Verb::Move;
        if (needsPos && !s.hasPos) return fail("'" + verb + "' needs x and y");
        if (s.verb == Verb::Back && s.hasPos) return fail("'back' takes no position");
        script.steps_.push_back(s);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    auto s = Parse(ss.str(), error);
    if (!s) error = path + ": " + error;
    return s;
}

Vector2 InputScript::CanvasToScreen(Vector2 canvas) {
    // The canvas is scaled by height, so one canvas unit is the same size on both axes.
    float h = static_cast<float>(Screen::height());
    // On a 540x960 screen the scale is 0.5, so canvas (540, 1200) becomes x 270 and y 960 - 600 =
    // 360.
    float scale = h / 1920.0f;
    return {canvas.x * scale, h - canvas.y * scale};
}

void InputScript::Feed(double time) {
    // The small margin lets a step run on its own frame when summed frame times fall a hair short
    // of it.
    while (next_ < steps_.size() && steps_[next_].time <= time + 1e-9) {
        const Step& s = steps_[next_++];
        // An "up" without a position is released where the pointer last was.
        if (s.hasPos) lastPos_ = s.canvasPos;
        Vector2 p = CanvasToScreen(lastPos_);
        switch (s.verb) {
            case Verb::Tap:
                Input::QueuePointer(PointerEvent::Down, p);
                Input::QueuePointer(PointerEvent::Up, p);
                break;
            case Verb::Down:
                Input::QueuePointer(PointerEvent::Down, p);
                break;
            case Verb::Move:
                Input::QueuePointer(PointerEvent::Move, p);
                break;
            case Verb::Up:
                Input::QueuePointer(PointerEvent::Up, p);
                break;
            case Verb::Back:
                Input::QueueKey(KeyCode::Escape);
                break;
        }
    }
}

}  // namespace engine
