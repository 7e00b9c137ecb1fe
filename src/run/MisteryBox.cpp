/*
 * Puts a pooled box on the road, lets it bob and plays its opening when it is taken. Init runs
 * again on each reuse, so it shows the box, hides the opening and replaces coroutines left from
 * before. PlayOpening then swaps the bobbing for _Opening, which drives lid, base and flash from
 * one value t running from 0 to 1.
 */
#include "run/MisteryBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "run/InfiniteRun.h"
#include "run/RoadLook.h"
#include "run/RunLinks.h"

using namespace engine;

void MisteryBox::Init() {
    boxId = customTrans.line;
    RoadLook::PlaceAt(transform(), customTrans);
    Transform* ex = transform().Find("Explore");
    explore = ex ? ex->gameObject().GetComponent<render::ParticleSystem>() : nullptr;
    timeAppear = customTrans.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    boxTrans = transform().Find("Box");
    if (boxTrans) boxTrans->gameObject().SetActive(true);
    opening = transform().Find("Opening");
    if (opening) opening->gameObject().SetActive(false);
    // An opening or bobbing from an earlier use would go on moving the same children.
    StopAllCoroutines();
    StartCoroutine(_ArrowAnimation(0.5f));
}

Routine MisteryBox::_ArrowAnimation(float timer) {
    return RoadLook::Bob(boxTrans, 1.0f, 3.0f, timer);
}

void MisteryBox::PlayOpening() {
    if (!opening) return;
    StopAllCoroutines();  // the bobbing of a box no longer there
    opening->SetLocalPosition(boxTrans ? boxTrans->localPosition() : Vector3{0, 1, 0});
    opening->gameObject().SetActive(true);
    StartCoroutine(_Opening());
}

Routine MisteryBox::_Opening() {
    constexpr float kPi = 3.14159265f;
    Ref<Transform> lid = opening->Find("Lid");
    Ref<Transform> base = opening->Find("Base");
    Ref<Transform> flash = opening->Find("Flash");
    auto* flashRenderer = flash ? flash->gameObject().GetComponent<render::MeshRenderer>() : nullptr;
    auto flashLook = flashRenderer ? flashRenderer->material() : nullptr;
    Vector3 start = opening->localPosition();
    // It drifts on along the road (local z) so that it plays ahead of the camera, not behind it.
    float drift = InfiniteRun::RunSpeed() * 0.6f * kOpeningTime;
    for (float t = 0; t < 1;) {
        // Capped so that the last frame shows exactly t = 1.
        t = std::min(1.0f, t + (kOpeningTime > 0 ? Time::deltaTime() / kOpeningTime : 1));
        if (opening) opening->SetLocalPosition({start.x, start.y, start.z + drift * t});
        if (lid) {
            // Full size until t = 0.6, half at 0.8, gone at 1.
            float fade = 1 - std::clamp((t - 0.6f) / 0.4f, 0.0f, 1.0f);
            lid->SetLocalPosition({0, 0.75f + 3.2f * std::sin(t * kPi / 2), 0.6f * t});
            lid->SetLocalEulerAngles({-250 * t, 0, 70 * t});
            lid->SetLocalScale(Vector3{1.7f, 0.4f, 1.7f} * fade);
        }
        if (base) {
            // Grows to 1.25 at t = 0.3, where both formulas meet, then shrinks to 0 at t = 1.
            float swell = t < 0.3f ? 1 + 0.25f * t / 0.3f : 1.25f * (1 - (t - 0.3f) / 0.7f);
            base->SetLocalScale(Vector3{1.5f, 1.1f, 1.5f} * swell);
        }
        if (flash) flash->SetLocalScale(Vector3{1, 1, 1} * (2 + 9 * t));
        if (flashLook) flashLook->color.a = 1 - t;
        co_await NextFrame();
    }
    if (opening) opening->gameObject().SetActive(false);
}
