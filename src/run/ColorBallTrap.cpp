/*
 * Builds a row of four reusable balls, lays them out for three or four lanes and paints them so
 * that the ball on the chosen lane gets the point's first colour. Init has to run before
 * SetLineColor, which relies on the balls, the arrow and isFourBall that Init sets up. The arrow
 * is hidden by Init and bobs after EnableArrow.
 */
#include "run/ColorBallTrap.h"

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/physics/Collider.h"
#include "run/RoadLook.h"

using namespace engine;

std::array<int, 4> ColorBallTrap::ColourOrder(int line) {
    switch (line) {
        case 1:
            return {1, 0, 2, 3};
        case 2:
            return {2, 0, 1, 3};
        case 3:
            return {3, 0, 1, 2};
        default:
            return {0, 1, 2, 3};
    }
}

GameObject* ColorBallTrap::Ball(int i) const {
    switch (i) {
        case 0:
            return ballOne.get();
        case 1:
            return ballTwo.get();
        case 2:
            return ballThree.get();
        default:
            return ballFour.get();
    }
}

void ColorBallTrap::Init() {
    RoadLook::PlaceAt(transform(), point);
    timeAppear = point.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    Transform* body = transform().Find("Body");
    if (!body) body = &GameObject::Create("Body", &transform()).transform();
    if (!isLoaded || currBall != 1 || !ballOne || !ballTwo || !ballThree || !ballFour) {
        // If even one ball is gone the whole row is rebuilt, so the survivors are destroyed first
        // to avoid leaving duplicates under Body.
        for (int i = 0; i < 4; ++i)
            if (GameObject* b = Ball(i)) Destroy(*b);
        isLoaded = true;
        currBall = 1;
        Ref<GameObject>* slots[4] = {&ballOne, &ballTwo, &ballThree, &ballFour};
        for (auto* slot : slots) {
            GameObject& b = RoadLook::CreateRowBall(*body);
            RoadLook::CreateShadow(b.transform());
            *slot = b;
        }
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& b = *Ball(i);
        b.SetName("Ball_" + std::to_string(i));
        b.transform().SetLocalEulerAngles({0, 90, 0});
        // A previous three-lane use may have hidden the fourth ball, so all are switched on again
        // before the layout is chosen.
        b.SetActive(true);
    }
    arrow = body->Find("Arrow");
    if (arrow) arrow->gameObject().SetActive(false);
    isFourBall = point.isFourBall;
    static constexpr float kFour[] = {-3.75f, -1.25f, 1.25f, 3.75f};
    static constexpr float kThree[] = {-3.5f, 0, 3.5f};
    for (int i = 0; i < 4; ++i) {
        GameObject& b = *Ball(i);
        // Four balls sit 2.5 apart with boxes 2.5 wide, so at unit scale the triggers meet edge to
        // edge; three balls sit 3.5 apart, which leaves gaps of 1. In a three-lane row the fourth
        // ball is parked at 0, on top of the middle one, and has to be hidden below.
        float x = isFourBall ? kFour[i] : (i < 3 ? kThree[i] : 0);
        b.transform().SetLocalPosition({x, 0, 0});
        auto* box = b.GetComponent<BoxCollider>();
        if (!box) box = &b.AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(isFourBall ? Vector3{2.5f, 1.4f, 1.4f} : Vector3{2.5f, 1.8f, 1.8f});
    }
    if (!isFourBall) ballFour->SetActive(false);
}

void ColorBallTrap::SetLineColor(int line) {
    // A three-lane row has no lane 3: the colour to take goes to the outer visible ball,
    // not to the hidden fourth one (which would make the row impossible to pass).
    if (!isFourBall && line == 3) line = 2;
    auto order = ColourOrder(line);
    for (int k = 0; k < 4; ++k) {
        GameObject* b = Ball(order[k]);
        if (!b) continue;
        // A point with fewer than four colours paints the remaining balls white.
        Color c = k < static_cast<int>(point.listColor.size()) ? point.listColor[k] : Color::White();
        SetColor(*b, c);
    }
    if (arrow && Ball(order[0])) arrow->SetLocalPosition(Ball(order[0])->transform().localPosition());
}

void ColorBallTrap::SetColor(GameObject& render, Color color) {
    if (Transform* s = render.transform().Find("Shadow"))
        RoadLook::Tint(&s->gameObject(), color, GSetting::ShadownAlpha + 0.2f);
    RoadLook::PaintBall(render, RoadLook::PaletteIndex(color),
                        RemoteCfg::GetBool(RemoteKey::ActiveBall3DFake));
}

void ColorBallTrap::EnableArrow() {
    // Ends an earlier bob first, so that repeated calls never leave two routines moving the same
    // arrow.
    StopAllCoroutines();
    if (!arrow) return;
    arrow->gameObject().SetActive(true);
    StartCoroutine(_ArrowAnimation(0.5f));
}

void ColorBallTrap::DisableArrow() {
    if (arrow) arrow->gameObject().SetActive(false);
}

Routine ColorBallTrap::_ArrowAnimation(float timer) {
    return RoadLook::Bob(arrow, 3.0f, 5.0f, timer);
}
