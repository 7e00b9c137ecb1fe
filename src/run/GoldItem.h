#pragma once
// A gold coin on a lane (its first child, tagged "Gold", is the coin). Pooled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class GoldItem : public engine::Component {
public:
    GoldItem() = default;
    GoldItem(const GoldItem&) = default;

    CSplinePoint customTrans;
    engine::Ref<engine::Transform> goldTrans;
    bool isFourBall = false;
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;
    engine::Ref<engine::render::ParticleSystem> explore;  // "Explore"
    engine::Ref<engine::Transform> arrow;                 // "Arrow"

    void Init();
    void EnableArrow();

private:
    engine::Routine _ArrowAnimation(float timer);
};
