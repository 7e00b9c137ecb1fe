#pragma once
// Rolls its object about one local axis at a steady speed, in the physics step.

#include "engine/core/Component.h"

enum class AxisType { X = 0, Y = 1, Z = 2 };
enum class RotateType { LEFT = 0, RIGHT = 1 };

class RotateObject : public engine::Component {
public:
    RotateObject() = default;
    RotateObject(const RotateObject&) = default;
    float rotateSpeed = 100;  // degrees per second
    AxisType axisType = AxisType::X;
    RotateType rotateType = RotateType::RIGHT;

protected:
    void FixedUpdate() override;
};
