#pragma once
// One ball sliding from side to side across the road: real or fake, as a standing ball.
// Pooled; it keeps its direction from its previous use.

#include "run/RotateObject.h"
#include "run/SingleBall.h"

class MoveBall : public SingleBall {
public:
    MoveBall() = default;
    MoveBall(const MoveBall&) = default;

    engine::Vector3 shadowPos;
    engine::Ref<RotateObject> rotateObj;
    bool isMoveRight = true;

    void Init(int line, bool fakeBall);
    void CreateBall();

protected:
    // Slides the body (and its shadow) at GSetting::RunColorTrapSpeed, turning at x = +-4.
    void Update() override;
    // The arrow follows the body across.
    engine::Routine _ArrowAnimation(float timer) override;
};
