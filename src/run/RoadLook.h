#pragma once
// What the road objects and the player's ball share: lanes across the road, placing a root at
// its point, the "TimeAppear" debug label, ball bodies (copies of the ball template) and their
// palette looks, and shadows.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"
#include "run/CSplinePoint.h"

class RoadLook {
public:
    RoadLook() = delete;

    // Index of the colour in GSetting::ListColor (red, green, blue compared), or -1.
    static int PaletteIndex(engine::Color color);
    // Lane offset across the road: three lanes -3.5, 0, 3.5; four lanes -3.75, -1.25, 1.25,
    // 3.75. Any other line gives `current`.
    static float LaneX(int line, bool fourBall, float current);
    static void PlaceAt(engine::Transform& root, const CSplinePoint& point);
    // The child "TimeAppear": shows the time while GSetting::IsShowTimeInRoad, else hidden.
    static engine::render::TextMesh* TimeLabel(engine::Transform& root, float timeAppear);

    // The ball template's hierarchy: child 0 "Mesh" (the 3D body, a sphere), "BallSprite"
    // (the flat look, hidden), "UVFake" (the highlight), a box collider and a BallBasic.
    static void BuildBallTemplate(engine::GameObject& root);
    // A copy of PrefabSupport's ball template under parent (a fresh built one when none is set).
    static engine::GameObject& CopyBall(engine::Transform& parent, const std::string& name);
    // A row ball: a copy tagged "ColorBall", local rotation (0, 90, 0), at the parent's origin.
    static engine::GameObject& CreateRowBall(engine::Transform& parent);
    // A copy of the shadow template named "Shadow": scale 1, rotation (90, 0, 0),
    // position (1.25, -0.88, 0).
    static engine::GameObject& CreateShadow(engine::Transform& parent);
    static void BuildShadowTemplate(engine::GameObject& root);

    // Shows palette colour i on a body: the 3D mesh with ball texture i (renderers 1 to 3 too
    // with level of detail), or with flatLook the "BallSprite" tinted in that colour.
    static void PaintBall(engine::GameObject& body, int paletteIndex, bool flatLook);
    static int PaintOf(const engine::GameObject& body);
    // The tutorial arrow's (and the box's) bob: the local height goes from a to b over timer
    // seconds and back, again and again. With followX the x follows that transform's x.
    static engine::Routine Bob(engine::Ref<engine::Transform> target, float a, float b, float timer,
                               engine::Ref<engine::Transform> followX = nullptr);
    // Tints the first renderer found on obj (a shadow sprite) with color's rgb and alpha.
    static void Tint(engine::GameObject* obj, engine::Color color, float alpha);
};
