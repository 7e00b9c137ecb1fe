/*
 * Turns the object by rotateSpeed times the step length: 200 at 0.02 s gives 4 degrees. AxisType X
 * turns about z, Y about x and Z about y.
 */
#include "run/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateObject::FixedUpdate() {
    engine::Vector3 v;
    bool right = rotateType == RotateType::RIGHT;
    switch (axisType) {
        case AxisType::X:
            v = {0, 0, right ? -1.0f : 1.0f};
            break;
        case AxisType::Y:
            v = {right ? 1.0f : -1.0f, 0, 0};
            break;
        case AxisType::Z:
            v = {0, right ? 1.0f : -1.0f, 0};
            break;
    }
    transform().Rotate(v * (engine::Time::fixedDeltaTime() * rotateSpeed));
}
