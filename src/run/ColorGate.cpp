/*
 * Places a gate on the road and, for a troll gate, keeps fading it between random palette colours
 * until the player is close, then to its real colour. Each _ChangeColor coroutine starts the next
 * random change after a wait; FixedUpdate breaks that chain through isLoadCorrectGate and starts
 * the final fade.
 */
#include "run/ColorGate.h"

#include <cstdio>

#include "data/GSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "run/InfiniteRun.h"
#include "run/RoadLook.h"
#include "run/RunLinks.h"

using namespace engine;

namespace {
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void ColorGate::Init(bool trollGate, float currentPlayerDistance) {
    RoadLook::PlaceAt(transform(), point);
    gateCollider = GetComponent<BoxCollider>();
    if (gateCollider) gateCollider->SetCenter({0, 0, 4});
    timeAppear = point.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    isTrollGate = trollGate;
    Transform* body = transform().Find("Body");
    gateRender = body ? body->gameObject().GetComponent<render::MeshRenderer>() : nullptr;
    Color first = point.listColor.empty() ? Color::White() : point.listColor[0];
    SetColor(Color(first.r, first.g, first.b, 0));
    gateColor = first;
    if (!isTrollGate) return;

    float speed = InfiniteRun::RunSpeed();
    float T = speed != 0 ? (point.distance - currentPlayerDistance) / speed : 0;
    // Splits the travel time, less the last half second, into three colour periods: 65 units ahead
    // at speed 10 gives T = 6.5 and a period of 2 s.
    changeColorTimer = (T - 0.5f) / 3;
    mainColor = first;
    listColor.clear();
    bool removed = false;
    int mainIndex = RoadLook::PaletteIndex(mainColor);
    for (const Color& c : GSetting::Colors) {
        // Drops just the first palette entry that matches the real colour, leaving the rest as
        // decoys.
        if (!removed && RoadLook::PaletteIndex(c) == mainIndex) {
            removed = true;
            continue;
        }
        listColor.push_back(c);
    }
    // A reused gate may still hold true from its last pass, which would end the chain after one
    // change.
    isLoadCorrectGate = false;
    ChangeRandomColor();
    char buf[64];
    std::snprintf(buf, sizeof buf, "Troll Gate Timer: %g", T);
    Log(buf);
}

void ColorGate::SetColor(Color color) {
    if (!gateRender) return;
    auto m = gateRender->material();
    if (!m) return;
    m->color = color;
    m->emissionColor = color;
}

void ColorGate::ChangeRandomColor() {
    if (listColor.empty()) return;
    // With three decoys r runs from 0 to 299, so r / 100 truncates to 0, 1 or 2.
    float r = Random::Range(0.0f, 100.0f * static_cast<float>(listColor.size()) - 1);
    int index = static_cast<int>(r / 100);
    if (index >= static_cast<int>(listColor.size())) index = static_cast<int>(listColor.size()) - 1;
    StartCoroutine(_ChangeColor(listColor[index], 0.3f));
}

void ColorGate::ChangeCorrectColor() {
    StartCoroutine(_ChangeColor(mainColor, 0.3f));
}

Routine ColorGate::_ChangeColor(Color newColor, float timer) {
    Color old = gateColor;
    // Set before the fade runs, so the next fade starts from this target even if this one is
    // stopped midway.
    gateColor = newColor;
    for (float t = 0; t < 1;) {
        t += timer > 0 ? Time::deltaTime() / timer : 1;
        if (t >= 1) break;
        SetColor(Scaled(Color::Lerp(old, newColor, t), GSetting::Intensity));
        co_await NextFrame();
    }
    SetColor(Scaled(newColor, GSetting::Intensity));
    if (isLoadCorrectGate) co_return;
    // The fade already took 0.3 s, so subtracting it keeps one change per period.
    co_await WaitForSeconds(changeColorTimer - 0.3f);
    ChangeRandomColor();
}

void ColorGate::FixedUpdate() {
    if (!isTrollGate || isLoadCorrectGate) return;
    // True within 0.3 s of travel, the length of the final fade: at speed 20 that is under 6
    // units.
    if (point.distance - InfiniteRun::RunPosition() < InfiniteRun::RunSpeed() * 0.3f) {
        isLoadCorrectGate = true;
        // A random change already waiting out its delay has passed the flag test and would
        // otherwise repaint the gate later.
        StopAllCoroutines();
        ChangeCorrectColor();
    }
}
