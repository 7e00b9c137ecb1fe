#pragma once
// One ball standing on a lane of the road: real (the colour to take here; collected) or fake
// (another colour; it kills). Pooled; set up by the spawner from its point.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class StaticBall : public engine::Component {
public:
    StaticBall() = default;
    StaticBall(const StaticBall&) = default;

    CSplinePoint point;
    bool isLoaded = false;
    int currBall = 0;
    engine::Ref<engine::GameObject> ball;  // the body, "Ball", tagged "ColorBall"
    engine::Color currColor;
    bool isFakeBall = false;
    bool isEarn = false;  // collected by the player's ball
    bool isFourBall = false;
    engine::Ref<engine::Transform> arrow;   // "Arrow"
    engine::Ref<engine::Transform> shadow;  // "Shadow"
    engine::Ref<engine::BoxCollider> collider;
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;

    // After the spawner set `point`: places the ball on `line` in its colour.
    void Init(int line, bool fakeBall);
    void EnableArrow();
    void DisableArrow();

    // The colour a fake ball shows where `take` is the colour to take: the first palette
    // colour that is not it.
    static engine::Color FakeColor(engine::Color take);

private:
    engine::Routine _ArrowAnimation(float timer);
};
