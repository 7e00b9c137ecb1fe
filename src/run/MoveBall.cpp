/*
 * Slides one ball between the road's edges and turns it round at each. The body is built on the
 * first Init and kept for later uses, while placement, collider, paint and lane are set again
 * every time. Update then moves body and shadow by x alone.
 */
#include "run/MoveBall.h"

#include <algorithm>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Time.h"
#include "run/RoadLook.h"

using namespace engine;

void MoveBall::CreateBall() {
    GameObject& body = RoadLook::CopyBall(transform(), "Ball");
    body.SetTag("ColorBall");
    ball = body;
    auto* box = body.GetComponent<BoxCollider>();
    if (!box) box = &body.AddComponent<BoxCollider>();
    collider = box;
    // Balls on this list get no RotateObject, so rotateObj can be empty and is tested before use.
    bool special = std::find(GSetting::SpecialBalls.begin(), GSetting::SpecialBalls.end(), currBall) !=
                   GSetting::SpecialBalls.end();
    if (!special) {
        auto& rot = body.AddComponent<RotateObject>();
        rot.rotateSpeed = 200;
        rotateObj = rot;
    }
}

void MoveBall::Init(int line, bool fakeBall) {
    RoadLook::PlaceAt(transform(), point);
    timeAppear = point.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    if (!isLoaded || !ball) {
        isLoaded = true;
        currBall = 1;
        CreateBall();
        if (Transform* s = transform().Find("Shadow")) shadowPos = s->localPosition();
    }
    ball->transform().SetLocalEulerAngles({0, 0, 0});
    collider->SetTrigger(true);
    collider->SetSize({1.4f, 1.4f, 2.5f});
    Prepare(fakeBall);

    Vector3 p = ball->transform().localPosition();
    // Lane 2 is x = 3.5 on three lanes and 1.25 on four.
    ball->transform().SetLocalPosition({RoadLook::LaneX(line, isFourBall, p.x), 1, 0});
    if (shadow) shadow->SetLocalPosition({ball->transform().localPosition().x, shadowPos.y, shadowPos.z});

    Paint();
}

void MoveBall::Update() {
    if (!ball) return;
    Transform& body = ball->transform();
    Vector3 p = body.localPosition();
    float step = GSetting::RunColorTrapSpeed * Time::deltaTime();
    p.x += isMoveRight ? step : -step;
    body.SetLocalPosition(p);
    if (shadow) {
        Vector3 s = shadow->localPosition();
        shadow->SetLocalPosition({p.x, s.y, s.z});
    }
    // Testing the direction too keeps a ball beyond 4 from turning again on the next frame.
    if (isMoveRight && p.x >= 4) {
        isMoveRight = false;
        body.SetLocalEulerAngles({0, 0, 0});
        if (rotateObj) rotateObj->rotateType = RotateType::LEFT;
    } else if (!isMoveRight && p.x <= -4) {
        isMoveRight = true;
        if (rotateObj) rotateObj->rotateType = RotateType::RIGHT;
    }
}

Routine MoveBall::_ArrowAnimation(float timer) {
    // Bobs between heights 4 and 6 and copies the ball's x.
    return RoadLook::Bob(arrow, 4.0f, 6.0f, timer, ball ? Ref<Transform>(&ball->transform()) : nullptr);
}
