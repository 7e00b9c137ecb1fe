#pragma once
// A centripetal Catmull-Rom curve through a list of points, with an arc-length table so that
// every query is by distance along the curve. The curve passes through every point, and the
// centripetal knots keep it free of cusps and loops even where points bunch up.
//
// The ends use mirrored neighbours (2 P0 - P1 and 2 Pn - Pn-1), so the curve starts and ends
// heading along its first and last chords.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomCurve {
public:
    CatmullRomCurve() = default;
    explicit CatmullRomCurve(const std::vector<Vector3>& points) { Build(points); }

    void Build(const std::vector<Vector3>& points);

    int pointCount() const { return static_cast<int>(points_.size()); }
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // Distance along the curve of control point i (clamped to the valid range).
    float PointDistance(int i) const;

    // Queries by distance, clamped to [0, length].
    Vector3 PositionAt(float distance) const;
    // Unit direction of travel (the first chord's for a curve of one point: forward).
    Vector3 TangentAt(float distance) const;
    // Distance of the curve point nearest to p.
    float NearestDistance(Vector3 p) const;

    static constexpr int kSamplesPerSegment = 32;

private:
    struct Segment {
        Vector3 c0, c1, c2, c3;  // p(u) = c0 + c1 u + c2 u^2 + c3 u^3, u in [0, 1]
        Vector3 Position(float u) const { return c0 + (c1 + (c2 + c3 * u) * u) * u; }
        Vector3 Derivative(float u) const { return c1 + (c2 * 2.0f + c3 * (3.0f * u)) * u; }
        float Arc(float u0, float u1) const;  // Gauss-Legendre length between two parameters
    };
    // Segment index and parameter at a distance.
    void Locate(float distance, int& segment, float& u) const;
    float DistanceAt(int segment, float u) const;

    std::vector<Vector3> points_;
    std::vector<Segment> segments_;
    std::vector<float> distances_;  // at each sample: segment * kSamplesPerSegment + step
    std::vector<Vector3> samples_;  // positions at the same samples
};

}  // namespace engine
