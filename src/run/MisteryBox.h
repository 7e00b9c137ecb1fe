#pragma once
// A bobbing mystery box on a road that carries one in this run ("Box", tagged "Mistery", is
// what the ball touches). Pooled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class MisteryBox : public engine::Component {
public:
    MisteryBox() = default;
    MisteryBox(const MisteryBox&) = default;

    CSplinePoint customTrans;
    engine::Ref<engine::Transform> boxTrans;  // "Box"
    int boxId = 0;                            // the road index of its section
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;
    engine::Ref<engine::render::ParticleSystem> explore;  // "Explore"

    void Init();

private:
    engine::Routine _ArrowAnimation(float timer);  // the bobbing
};
