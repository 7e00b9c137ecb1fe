/*
 * Holds the set-up and colouring shared by the balls on the road. Prepare resets a reused ball and
 * finds its arrow and shadow; Paint then relies on the fake flag and the shadow found there.
 */
#include "run/SingleBall.h"

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "run/RoadLook.h"

using namespace engine;

// With a palette of A, B, C, taking A gives B and taking C gives A. If no other colour exists, the
// colour to take comes back unchanged.
Color SingleBall::FakeColor(Color take) {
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

void SingleBall::Prepare(bool fakeBall) {
    arrow = transform().Find("Arrow");
    shadow = transform().Find("Shadow");
    isFakeBall = fakeBall;
    isEarn = false;
    // The body must be set before this call, while arrow and shadow may be absent.
    ball->SetActive(true);
    if (arrow) arrow->gameObject().SetActive(false);
    if (shadow) shadow->gameObject().SetActive(true);
    isFourBall = point.isFourBall;
}

void SingleBall::Paint() {
    Color take = point.listColor.empty() ? Color::White() : point.listColor[0];
    currColor = isFakeBall ? FakeColor(take) : take;
    RoadLook::PaintBall(*ball, RoadLook::PaletteIndex(currColor),
                        RemoteCfg::GetBool(RemoteKey::ActiveBall3DFake));
    if (shadow) RoadLook::Tint(&shadow->gameObject(), currColor, GSetting::ShadownAlpha);
}

void SingleBall::EnableArrow() {
    // Ends an earlier bob first, so that two never move the same arrow.
    StopAllCoroutines();
    if (!arrow) return;
    arrow->gameObject().SetActive(true);
    StartCoroutine(_ArrowAnimation(0.5f));
}

void SingleBall::DisableArrow() {
    if (arrow) arrow->gameObject().SetActive(false);
}

Routine SingleBall::_ArrowAnimation(float timer) {
    return RoadLook::Bob(arrow, 4.0f, 6.0f, timer);
}
