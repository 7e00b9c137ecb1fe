#pragma once
// The autoplay driver (--autoplay): it taps where a player must tap (the tutorial's go button,
// the play button) and steers with the same finger input a player uses, aiming at the balls of
// the ball's colour ahead and keeping clear of wrong balls. For tests, demos and benchmarks.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AutoPlayBot : public engine::Component {
public:
    AutoPlayBot() = default;
    AutoPlayBot(const AutoPlayBot&) = default;

    // The ball's local x the bot steers to now (for tests).
    float target = 0;

protected:
    void Update() override;

private:
    void Tap(engine::Vector2 screen);
    float ChooseTarget(float ballX) const;
    bool fingerDown_ = false;
    float lastFingerX_ = -1;
    int tapCooldown_ = 0;
};
