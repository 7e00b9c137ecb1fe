#pragma once
// One ball standing on a lane of the road: real (the colour to take here; collected) or fake
// (another colour; it kills). Pooled; set up by the spawner from its point.

#include "run/SingleBall.h"

class StaticBall : public SingleBall {
public:
    StaticBall() = default;
    StaticBall(const StaticBall&) = default;

    // After the spawner set `point`: places the ball on `line` in its colour.
    void Init(int line, bool fakeBall);
};
