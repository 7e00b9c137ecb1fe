#pragma once
// The follower that carries the player's ball along the current road. It moves only in the
// fixed step (the spline follower's own movement), in step with the run clock.

#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"

class RunnerController : public engine::SplineFollower {
public:
    // The first copy that woke; empty again once it dies.
    static inline engine::Ref<RunnerController> Instance;

protected:
    // When created: becomes Instance unless one is set.
    void Awake() override;
};
