/*
 * Keeps the editable control points and builds a curve from their positions when a query needs
 * one. Edits that add, move or remove points raise version_ through Edited, and curve() rebuilds
 * when that differs from builtVersion_. The world calls convert through the object's transform and
 * then rely on the spline-space methods, where indexes and positions are checked.
 */
#include "engine/spline/Spline.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// One NaN or infinite coordinate would spread through the running total of arc lengths to every
// later distance.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool Spline::CheckIndex(int index, const char* what) const {
    if (index >= 0 && index < pointCount()) return true;
    Log("Spline " + name() + ": " + what + ": no point " + std::to_string(index) + " (it has " +
        std::to_string(pointCount()) + ")");
    return false;
}

void Spline::Edited() {
    // Just a counter, so many edits in a row cost one rebuild at the next query.
    ++version_;
}

int Spline::AddPoint(Vector3 position) {
    if (!Finite(position)) {
        Log("Spline " + name() + ": a point must be finite; not added");
        return -1;
    }
    points_.push_back({position, Quaternion::Identity(), false});
    Edited();
    return pointCount() - 1;
}

int Spline::AddWorldPoint(Vector3 worldPosition) {
    // Converted before the check, so a transform that yields a non-finite point is caught too.
    return AddPoint(transform().InverseTransformPoint(worldPosition));
}

void Spline::SetPointPosition(int index, Vector3 position) {
    if (!CheckIndex(index, "SetPointPosition")) return;
    if (!Finite(position)) {
        Log("Spline " + name() + ": a point must be finite; point " + std::to_string(index) + " kept");
        return;
    }
    points_[static_cast<size_t>(index)].position = position;
    Edited();
}

void Spline::SetPointWorldPosition(int index, Vector3 worldPosition) {
    SetPointPosition(index, transform().InverseTransformPoint(worldPosition));
}

void Spline::SetPointRotation(int index, Quaternion rotation) {
    if (!CheckIndex(index, "SetPointRotation")) return;
    // No Edited() here or in SetAnchor: the curve is built from positions alone, so it is still
    // valid.
    points_[static_cast<size_t>(index)].rotation = rotation.Normalized();
}

void Spline::SetAnchor(int index, bool anchor) {
    if (!CheckIndex(index, "SetAnchor")) return;
    points_[static_cast<size_t>(index)].anchor = anchor;
}

void Spline::RemovePoint(int index) {
    if (!CheckIndex(index, "RemovePoint")) return;
    // Later points move down by one: after removing point 1, the former point 2 answers to index
    // 1.
    points_.erase(points_.begin() + index);
    Edited();
}

void Spline::Clear() {
    points_.clear();
    Edited();
}

Vector3 Spline::PointPosition(int index) const {
    if (!CheckIndex(index, "PointPosition")) return {};
    return points_[static_cast<size_t>(index)].position;
}

Vector3 Spline::PointWorldPosition(int index) const {
    return transform().TransformPoint(PointPosition(index));
}

float Spline::PointDistance(int index) const {
    if (!CheckIndex(index, "PointDistance")) return 0;
    return curve().PointDistance(index);
}

void Spline::Refresh() {
    // version_ counts up from 0 and does not reach this value in practice, so the curve is rebuilt
    // even without an edit.
    builtVersion_ = ~std::uint64_t{0};
    curve();
}

// Const because it changes only the mutable cache. The returned reference is to that cache, which
// a later rebuild overwrites in place.
const CatmullRomCurve& Spline::curve() const {
    if (builtVersion_ != version_) {
        std::vector<Vector3> positions;
        positions.reserve(points_.size());
        for (const SplinePoint& p : points_) positions.push_back(p.position);
        curve_.Build(positions);
        builtVersion_ = version_;
    }
    return curve_;
}

Quaternion Spline::RotationAt(float distance, Vector3 up) const {
    return Quaternion::LookRotation(TangentAt(distance), up);
}

Vector3 Spline::WorldPositionAt(float distance) const {
    return transform().TransformPoint(PositionAt(distance));
}

Quaternion Spline::WorldRotationAt(float distance) const {
    // The spline-space rotation applies first and the object's rotation on top of it, so the order
    // of the product matters. Normalizing removes rounding from the multiplication.
    return (transform().rotation() * RotationAt(distance)).Normalized();
}

float Spline::NearestDistanceWorld(Vector3 worldPosition) const {
    // Nearness is judged in spline space, and the result is a spline-space distance that can go
    // straight into WorldPositionAt.
    return NearestDistance(transform().InverseTransformPoint(worldPosition));
}

}  // namespace engine
