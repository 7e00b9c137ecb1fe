#pragma once
// World-space collision shapes and the tests between them. Pure math: no objects here.
//
// A sweep asks whether shape a, moving in a straight line by `motion` during a step and
// ending at its given pose, touches shape b at its pose at any moment of the step. Both
// keep their orientation; when both move, pass a's motion relative to b.

#include "engine/core/Math.h"

namespace engine::physics {

struct Aabb {
    Vector3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Translated(Vector3 d) const { return {min + d, max + d}; }
    static Aabb Union(const Aabb& a, const Aabb& b);
};

struct Shape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 centre;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // unit box axes
    Vector3 half;                                                             // box half extents
    float radius = 0;                                                         // sphere radius

    static Shape Box(Vector3 centre, Quaternion rotation, Vector3 halfExtents);
    static Shape Sphere(Vector3 centre, float radius);
    Aabb bounds() const;
};

struct SweepResult {
    bool hit = false;           // touched at some moment of the step
    float time = 0;             // first moment of contact, 0 (start) to 1 (end)
    bool overlapAtEnd = false;  // still overlapping at the end pose
};

SweepResult Sweep(const Shape& a, Vector3 motion, const Shape& b);
bool Overlap(const Shape& a, const Shape& b);

}  // namespace engine::physics
