#pragma once
// One ball sliding from side to side across the road: real or fake, as a standing ball.
// Pooled; it keeps its direction from its previous use.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"
#include "run/RotateObject.h"

class MoveBall : public engine::Component {
public:
    MoveBall() = default;
    MoveBall(const MoveBall&) = default;

    CSplinePoint point;
    bool isLoaded = false;
    int currBall = 0;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::Transform> shadow;  // "Shadow"
    engine::Vector3 shadowPos;
    engine::Ref<RotateObject> rotateObj;
    engine::Color currColor;
    bool isMoveRight = true;
    bool isFakeBall = false;
    bool isEarn = false;
    bool isFourBall = false;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::BoxCollider> collider;
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;

    void Init(int line, bool fakeBall);
    void CreateBall();
    void EnableArrow();
    void DisableArrow();

protected:
    // Slides the body (and its shadow) at GSetting::RunColorTrapSpeed, turning at x = +-4.
    void Update() override;

private:
    engine::Routine _ArrowAnimation(float timer);
};
