/*
 * Sets up a pooled ball for its point. The body is built once and reused, while place, flags, lane
 * and colour are redone on each Init().
 */
#include "run/StaticBall.h"

#include "run/RoadLook.h"

using namespace engine;

void StaticBall::Init(int line, bool fakeBall) {
    RoadLook::PlaceAt(transform(), point);
    timeAppear = point.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    // Also builds a new body when the old one is gone although isLoaded is still set.
    if (!isLoaded || !ball) {
        isLoaded = true;
        currBall = 1;
        GameObject& body = RoadLook::CopyBall(transform(), "Ball");
        body.SetTag("ColorBall");
        body.transform().SetLocalEulerAngles({0, 90, 0});
        ball = body;
        auto* box = body.GetComponent<BoxCollider>();
        if (!box) box = &body.AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({2.5f, 1.4f, 1.4f});
        collider = box;
    }
    // Comes before the lane is chosen because it sets isFourBall and finds the shadow and arrow
    // moved below.
    Prepare(fakeBall);

    // A three-lane stretch has no lane 3: the ball stands on the outer lane rather than
    // wherever its pooled body last stood.
    int lane = (!isFourBall && line == 3) ? 2 : line;
    Vector3 p = ball->transform().localPosition();
    Vector3 bodyPos{RoadLook::LaneX(lane, isFourBall, p.x), 1, 0};
    ball->transform().SetLocalPosition(bodyPos);
    if (shadow) shadow->SetLocalPosition({bodyPos.x, 0.12f, -1.35f});
    if (arrow) arrow->SetLocalPosition(bodyPos);
    Paint();
}
