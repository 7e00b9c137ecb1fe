/*
 * Sets up a pooled coin from customTrans: Init places it, finds its children and puts coin, arrow
 * and effect at one lane position; EnableArrow later shows the arrow and starts its bobbing.
 */
#include "run/GoldItem.h"

#include "engine/core/GameObject.h"
#include "run/RoadLook.h"

using namespace engine;

void GoldItem::Init() {
    RoadLook::PlaceAt(transform(), customTrans);
    Transform* ex = transform().Find("Explore");
    explore = ex ? ex->gameObject().GetComponent<render::ParticleSystem>() : nullptr;
    timeAppear = customTrans.timeAppear;
    lbTimer = RoadLook::TimeLabel(transform(), timeAppear);
    isFourBall = customTrans.isFourBall;
    goldTrans = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    arrow = transform().Find("Arrow");
    // A reused item may still show its arrow from the previous use.
    if (arrow) arrow->gameObject().SetActive(false);
    if (!goldTrans) return;
    goldTrans->gameObject().SetActive(true);
    Vector3 p = goldTrans->localPosition();
    int lane = (!isFourBall && customTrans.line == 3) ? 2 : customTrans.line;
    goldTrans->SetLocalPosition({RoadLook::LaneX(lane, isFourBall, p.x), 2, 0});
    if (arrow) arrow->SetLocalPosition(goldTrans->localPosition());
    if (ex) ex->SetLocalPosition(goldTrans->localPosition());
}

void GoldItem::EnableArrow() {
    // Stops a bob still running, so two never move the arrow at once.
    StopAllCoroutines();
    if (!arrow) return;
    arrow->gameObject().SetActive(true);
    StartCoroutine(_ArrowAnimation(0.5f));
}

Routine GoldItem::_ArrowAnimation(float timer) {
    return RoadLook::Bob(arrow, 4.0f, 6.0f, timer);
}
