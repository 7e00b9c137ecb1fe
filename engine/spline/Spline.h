#pragma once
// A spline through control points: a component, so a road is an object in the scene.
//
// Control points live in the spline's own space (its object's local space); the *World*
// calls convert through the object's transform. Every query takes a distance along the curve
// (the curve's parameter here is its arc length), clamped to [0, length()]. Edits mark the
// curve for rebuilding; the next query (or Refresh) rebuilds it.
//
// Orientation: forward is the tangent, up comes from upVector (spline space, world up by
// default), so roads do not roll. Point rotations and anchor marks are kept for the game's
// own use; they do not bend the curve.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/spline/CatmullRomCurve.h"

namespace engine {

struct SplinePoint {
    Vector3 position;  // spline space
    Quaternion rotation;
    bool anchor = false;
};

class Spline : public Component {
public:
    Spline() = default;
    Spline(const Spline& o) : Component(o), upVector(o.upVector), points_(o.points_), version_(o.version_) {}
    ~Spline() override = default;

    Vector3 upVector = Vector3::Up();

    // ---- control points; a bad index or a non-finite position is logged and ignored
    int AddPoint(Vector3 position);
    int AddWorldPoint(Vector3 worldPosition);
    void SetPointPosition(int index, Vector3 position);
    void SetPointWorldPosition(int index, Vector3 worldPosition);
    void SetPointRotation(int index, Quaternion rotation);
    void SetAnchor(int index, bool anchor);
    void RemovePoint(int index);
    void Clear();

    int pointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<SplinePoint>& points() const { return points_; }
    Vector3 PointPosition(int index) const;
    Vector3 PointWorldPosition(int index) const;
    // Distance along the curve of control point index.
    float PointDistance(int index) const;

    // Rebuilds the curve now (queries do it by themselves when needed).
    void Refresh();
    float length() const { return curve().length(); }
    // Grows with every edit; a mesh built from the spline compares it to know it is stale.
    std::uint64_t version() const { return version_; }

    // ---- queries in spline space
    Vector3 PositionAt(float distance) const { return curve().PositionAt(distance); }
    Vector3 TangentAt(float distance) const { return curve().TangentAt(distance); }
    Quaternion RotationAt(float distance) const { return RotationAt(distance, upVector); }
    Quaternion RotationAt(float distance, Vector3 up) const;
    float NearestDistance(Vector3 position) const { return curve().NearestDistance(position); }

    // ---- the same in world space
    Vector3 WorldPositionAt(float distance) const;
    Quaternion WorldRotationAt(float distance) const;
    float NearestDistanceWorld(Vector3 worldPosition) const;

private:
    bool CheckIndex(int index, const char* what) const;
    void Edited();
    const CatmullRomCurve& curve() const;

    std::vector<SplinePoint> points_;
    std::uint64_t version_ = 0;
    mutable CatmullRomCurve curve_;
    mutable std::uint64_t builtVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
