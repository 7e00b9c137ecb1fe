#pragma once
// What a standing ball and a sliding ball share: the point they stand for, their body (tagged
// "ColorBall"), real or fake, collected or not, their colour, shadow and tutorial arrow. The
// player's ball treats both alike once it has found the owner by name.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class SingleBall : public engine::Component {
public:
    CSplinePoint point;
    bool isLoaded = false;
    int currBall = 0;
    engine::Ref<engine::GameObject> ball;  // the body, "Ball"
    engine::Color currColor;
    bool isFakeBall = false;
    bool isEarn = false;  // collected by the player's ball
    bool isFourBall = false;
    engine::Ref<engine::Transform> arrow;   // "Arrow"
    engine::Ref<engine::Transform> shadow;  // "Shadow"
    engine::Ref<engine::BoxCollider> collider;
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;

    void EnableArrow();
    void DisableArrow();
    // A real ball not yet collected: passing it breaks the combo.
    bool IsMissed() const { return !isFakeBall && !isEarn; }

    // The colour a fake ball shows where `take` is the colour to take: the first palette
    // colour that is not it.
    static engine::Color FakeColor(engine::Color take);

protected:
    // The start of every set-up, once the body exists: placed at its point, shown again with
    // its shadow, real or fake, not collected, the arrow hidden.
    void Prepare(bool fakeBall);
    // Its colour from the point (the colour to take, another one for a fake ball) on the body
    // and the shadow.
    void Paint();
    // The arrow's bob; a sliding ball's arrow follows its body across.
    virtual engine::Routine _ArrowAnimation(float timer);
};
