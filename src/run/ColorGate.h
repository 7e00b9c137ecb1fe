#pragma once
// A gate across the road whose colour the ball takes. A plain gate shows its colour (drawn at
// alpha 0: its look is emissive); a troll gate flickers through the wrong colours and turns
// to its true colour when the ball is less than 0.3 s away. Pooled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class ColorGate : public engine::Component {
public:
    ColorGate() = default;
    ColorGate(const ColorGate&) = default;

    CSplinePoint point;
    engine::Color gateColor;
    engine::Ref<engine::render::MeshRenderer> gateRender;  // "Body"
    engine::Ref<engine::BoxCollider> gateCollider;
    engine::Color mainColor;
    bool isTrollGate = false;
    float changeColorTimer = 0;
    std::vector<engine::Color> listColor;  // a troll gate's three wrong colours
    bool isLoadCorrectGate = false;
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;

    void Init(bool trollGate, float currentPlayerDistance);
    void SetColor(engine::Color color);
    void ChangeRandomColor();
    void ChangeCorrectColor();

protected:
    // A troll gate turns to its true colour once the ball is less than 0.3 s away.
    void FixedUpdate() override;

private:
    engine::Routine _ChangeColor(engine::Color newColor, float timer);
};
