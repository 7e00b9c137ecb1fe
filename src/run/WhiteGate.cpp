/*
 * Sets a pooled gate up afresh from its point, looking up its collider, label and renderer on each
 * Init.
 */
#include "run/WhiteGate.h"

#include "run/InfiniteRun.h"
#include "run/RoadLook.h"
#include "run/RunLinks.h"

void WhiteGate::Init() {
    RoadLook::PlaceAt(transform(), point);
    gateCollider = GetComponent<engine::BoxCollider>();
    // At speed 10 the centre lies at z = -0.5.
    if (gateCollider) gateCollider->SetCenter({0, 0, -0.05f * InfiniteRun::RunSpeed()});
    timeAppear = point.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    engine::Transform* body = transform().Find("Body");
    gateRender = body ? body->gameObject().GetComponent<engine::render::MeshRenderer>() : nullptr;
}
