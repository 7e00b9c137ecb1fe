#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

constexpr float kParallel = 1e-6f;

// Narrows [lo, hi] to the times at which |s0 + t * sv| < r. False when the window closes.
bool NarrowWindow(float s0, float sv, float r, float& lo, float& hi) {
    if (std::fabs(sv) < 1e-9f) return std::fabs(s0) < r;
    float t1 = (-r - s0) / sv;
    float t2 = (r - s0) / sv;
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
    return lo <= hi;
}

float ProjectedRadius(const Shape& box, Vector3 axis) {
    return box.half.x * std::fabs(Vector3::Dot(box.axis[0], axis)) +
           box.half.y * std::fabs(Vector3::Dot(box.axis[1], axis)) +
           box.half.z * std::fabs(Vector3::Dot(box.axis[2], axis));
}

// Separating axes of two boxes with the start offset p0 (a - b) and relative motion v.
SweepResult SweepBoxBox(const Shape& a, Vector3 p0, Vector3 v, const Shape& b) {
    float lo = 0, hi = 1;
    auto test = [&](Vector3 axis) {
        float r = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
        return NarrowWindow(Vector3::Dot(p0, axis), Vector3::Dot(v, axis), r, lo, hi);
    };
    for (const Vector3& ax : a.axis)
        if (!test(ax)) return {};
    for (const Vector3& bx : b.axis)
        if (!test(bx)) return {};
    for (const Vector3& ax : a.axis) {
        for (const Vector3& bx : b.axis) {
            Vector3 c = Vector3::Cross(ax, bx);
            float m = c.Magnitude();
            if (m < kParallel) continue;  // parallel edges: the face axes already decide
            if (!test(c / m)) return {};
        }
    }
    if (lo >= hi && Vector3::Dot(v, v) > 0) return {};  // a graze at one instant is no contact
    return {true, lo, false};
}

Vector3 ToBoxSpace(const Shape& box, Vector3 worldOffset) {
    return {Vector3::Dot(worldOffset, box.axis[0]), Vector3::Dot(worldOffset, box.axis[1]),
            Vector3::Dot(worldOffset, box.axis[2])};
}

float SquaredDistanceToBox(Vector3 p, Vector3 half) {
    auto outside = [](float v, float h) {
        float d = std::fabs(v) - h;
        return d > 0 ? d * d : 0.0f;
    };
    return outside(p.x, half.x) + outside(p.y, half.y) + outside(p.z, half.z);
}

// A sphere of radius r moving from p0 by v, in the box's own space.
SweepResult SweepSphereBoxLocal(Vector3 p0, Vector3 v, float r, Vector3 half) {
    // Window in which the centre is inside the box grown by r on every side.
    float lo = 0, hi = 1;
    if (!NarrowWindow(p0.x, v.x, half.x + r, lo, hi) || !NarrowWindow(p0.y, v.y, half.y + r, lo, hi) ||
        !NarrowWindow(p0.z, v.z, half.z + r, lo, hi))
        return {};
    // The grown box has square corners; the true shape is rounded. The distance to a box along
    // a line is convex, so a golden-section search finds the closest moment.
    float r2 = r * r;
    auto dist2 = [&](float t) { return SquaredDistanceToBox(p0 + v * t, half); };
    if (dist2(lo) < r2) return {true, lo, false};
    float tMin = Mathf::GoldenSectionMinimum(dist2, lo, hi, 1e-6f);
    if (dist2(tMin) >= r2) return {};
    // First moment of contact: the distance falls from lo to tMin.
    float enter = lo, inside = tMin;
    for (int i = 0; i < 30; ++i) {
        float mid = (enter + inside) * 0.5f;
        if (dist2(mid) < r2)
            inside = mid;
        else
            enter = mid;
    }
    return {true, inside, false};
}

SweepResult SweepSphereBox(Vector3 sphereStart, Vector3 v, float r, const Shape& box) {
    return SweepSphereBoxLocal(ToBoxSpace(box, sphereStart - box.centre), ToBoxSpace(box, v), r, box.half);
}

SweepResult SweepSphereSphere(Vector3 p0, Vector3 v, float r) {
    float c = Vector3::Dot(p0, p0) - r * r;
    if (c < 0) return {true, 0, false};
    float a = Vector3::Dot(v, v);
    if (a < 1e-12f) return {};
    float b = 2 * Vector3::Dot(p0, v);
    float disc = b * b - 4 * a * c;
    if (disc < 0) return {};
    float t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return {};
    return {true, t, false};
}

}  // namespace

Aabb Aabb::Union(const Aabb& a, const Aabb& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

Shape Shape::Box(Vector3 centre, Quaternion rotation, Vector3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.centre = centre;
    Quaternion q = rotation.Normalized();
    s.axis[0] = q * Vector3::Right();
    s.axis[1] = q * Vector3::Up();
    s.axis[2] = q * Vector3::Forward();
    s.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return s;
}

Shape Shape::Sphere(Vector3 centre, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.centre = centre;
    s.radius = std::fabs(radius);
    return s;
}

Aabb Shape::bounds() const {
    if (kind == Kind::Sphere) {
        Vector3 r{radius, radius, radius};
        return {centre - r, centre + r};
    }
    Vector3 e{ProjectedRadius(*this, Vector3::Right()), ProjectedRadius(*this, Vector3::Up()),
              ProjectedRadius(*this, Vector3::Forward())};
    return {centre - e, centre + e};
}

SweepResult Sweep(const Shape& a, Vector3 motion, const Shape& b) {
    SweepResult r;
    Vector3 start = a.centre - motion;
    using K = Shape::Kind;
    if (a.kind == K::Box && b.kind == K::Box)
        r = SweepBoxBox(a, start - b.centre, motion, b);
    else if (a.kind == K::Sphere && b.kind == K::Sphere)
        r = SweepSphereSphere(start - b.centre, motion, a.radius + b.radius);
    else if (a.kind == K::Sphere)
        r = SweepSphereBox(start, motion, a.radius, b);
    else  // a moving box against a sphere: the sphere moves the other way relative to the box
        r = SweepSphereBox(b.centre + motion, -motion, b.radius, a);
    // Rounding at a boundary must never report an end overlap without a contact.
    r.overlapAtEnd = Overlap(a, b);
    if (r.overlapAtEnd && !r.hit) r = {true, 1, true};
    return r;
}

bool Overlap(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return SweepBoxBox(a, a.centre - b.centre, {}, b).hit;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        float r = a.radius + b.radius;
        Vector3 d = a.centre - b.centre;
        return Vector3::Dot(d, d) < r * r;
    }
    const Shape& sphere = a.kind == K::Sphere ? a : b;
    const Shape& box = a.kind == K::Sphere ? b : a;
    return SquaredDistanceToBox(ToBoxSpace(box, sphere.centre - box.centre), box.half) <
           sphere.radius * sphere.radius;
}

}  // namespace engine::physics
