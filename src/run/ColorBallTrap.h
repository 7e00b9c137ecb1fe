#pragma once
// A row of three or four balls across the road; the ball on the point's lane has the colour
// to take, the others the remaining palette colours. Pooled.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class ColorBallTrap : public engine::Component {
public:
    ColorBallTrap() = default;
    ColorBallTrap(const ColorBallTrap&) = default;

    CSplinePoint point;
    bool isFourBall = false;
    bool isLoaded = false;
    int currBall = 0;
    engine::Ref<engine::GameObject> ballOne, ballTwo, ballThree, ballFour;  // "Ball_0" .. "Ball_3"
    engine::Ref<engine::Transform> arrow;                                   // "Body/Arrow"
    float timeAppear = 0;
    engine::Ref<engine::render::TextMesh> lbTimer;

    void Init();
    void SetLineColor(int line);
    // Colours one ball of the row (render: the ball object whose first child is its mesh).
    void SetColor(engine::GameObject& render, engine::Color color);
    void EnableArrow();
    void DisableArrow();

    // The balls in colour order for a lane: the ball on `line` first, then the others in lane
    // order (0 One Two Three Four, 1 Two One Three Four, 2 Three One Two Four, 3 Four One Two
    // Three); indices 0..3 for One..Four.
    static std::array<int, 4> ColourOrder(int line);

private:
    engine::Routine _ArrowAnimation(float timer);
    engine::GameObject* Ball(int i) const;
};
