#include "run/MisteryBox.h"

#include "engine/core/GameObject.h"
#include "run/RoadLook.h"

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
    StopAllCoroutines();
    StartCoroutine(_ArrowAnimation(0.5f));
}

Routine MisteryBox::_ArrowAnimation(float timer) {
    return RoadLook::Bob(boxTrans, 1.0f, 3.0f, timer);
}
