#include "run/StaticBall.h"

#include "app/GSetting.h"
#include "app/RemoteCfg.h"
#include "run/RoadLook.h"

using namespace engine;

Color StaticBall::FakeColor(Color take) {
    int takeIndex = RoadLook::PaletteIndex(take);
    bool skipped = false;
    for (const Color& c : GSetting::Colors) {
        if (!skipped && RoadLook::PaletteIndex(c) == takeIndex) {
            skipped = true;
            continue;
        }
        return c;
    }
    return take;
}

void StaticBall::Init(int line, bool fakeBall) {
    RoadLook::PlaceAt(transform(), point);
    timeAppear = point.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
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
    arrow = transform().Find("Arrow");
    shadow = transform().Find("Shadow");
    isFakeBall = fakeBall;
    isEarn = false;
    ball->SetActive(true);
    if (arrow) arrow->gameObject().SetActive(false);
    if (shadow) shadow->gameObject().SetActive(true);
    isFourBall = point.isFourBall;

    // A three-lane stretch has no lane 3: the ball stands on the outer lane rather than
    // wherever its pooled body last stood.
    int lane = (!isFourBall && line == 3) ? 2 : line;
    Vector3 p = ball->transform().localPosition();
    Vector3 bodyPos{RoadLook::LaneX(lane, isFourBall, p.x), 1, 0};
    ball->transform().SetLocalPosition(bodyPos);
    if (shadow) shadow->SetLocalPosition({bodyPos.x, 0.12f, -1.35f});
    if (arrow) arrow->SetLocalPosition(bodyPos);

    Color take = point.listColor.empty() ? Color::White() : point.listColor[0];
    currColor = isFakeBall ? FakeColor(take) : take;
    RoadLook::PaintBall(*ball, RoadLook::PaletteIndex(currColor),
                        RemoteCfg::GetBool(RemoteKey::ActiveBall3DFake));
    if (shadow) RoadLook::Tint(&shadow->gameObject(), currColor, GSetting::ShadownAlpha);
}

void StaticBall::EnableArrow() {
    StopAllCoroutines();
    if (!arrow) return;
    arrow->gameObject().SetActive(true);
    StartCoroutine(_ArrowAnimation(0.5f));
}

void StaticBall::DisableArrow() {
    if (arrow) arrow->gameObject().SetActive(false);
}

Routine StaticBall::_ArrowAnimation(float timer) {
    return RoadLook::Bob(arrow, 4.0f, 6.0f, timer);
}
