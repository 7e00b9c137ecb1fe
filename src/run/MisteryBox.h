#pragma once
// A bobbing mystery box on a road that carries one in this run ("Box", tagged "Mistery", is
// what the ball touches). When the ball takes it, "Opening" plays where the box was: the lid
// springs off, the box swells and shrinks away in a flash. Pooled.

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
    engine::Ref<engine::Transform> opening;               // "Opening", hidden until taken

    static constexpr float kOpeningTime = 0.6f;

    void Init();
    // The box was taken: the opening plays at the box, then hides itself.
    void PlayOpening();

private:
    engine::Routine _ArrowAnimation(float timer);  // the bobbing
    engine::Routine _Opening();
};
