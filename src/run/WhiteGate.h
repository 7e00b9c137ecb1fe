#pragma once
// A gate the ball hops through without changing colour. Pooled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class WhiteGate : public engine::Component {
public:
    WhiteGate() = default;
    WhiteGate(const WhiteGate&) = default;

    CSplinePoint point;
    engine::Color gateColor;
    engine::Ref<engine::render::MeshRenderer> gateRender;
    engine::Ref<engine::BoxCollider> gateCollider;
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;

    // The trigger sits further back the faster the run goes (centre z = -0.05 x speed).
    void Init();
    void SetColor(engine::Color /*color*/) {}
};
