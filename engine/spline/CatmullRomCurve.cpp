/*
 * Turns points into cubic segments and a table of arc lengths, and answers queries by distance
 * from them. Build fills everything: n points (two or more) give n-1 segments and (n-1)*32+1
 * samples, one point gives one sample and no segment, and none leaves all lists empty. Locate goes
 * from a distance to a segment and parameter for PositionAt and TangentAt, while DistanceAt goes
 * the other way for NearestDistance.
 */
#include "engine/spline/CatmullRomCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kS = CatmullRomCurve::kSamplesPerSegment;

float Knot(Vector3 a, Vector3 b) {
    return std::sqrt((b - a).Magnitude());  // centripetal: the square root of the chord
}

}  // namespace

float CatmullRomCurve::Segment::Arc(float u0, float u1) const {
    // Five-point Gauss-Legendre: exact enough for a cubic's speed over 1/32 of a segment.
    static constexpr float x[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
    static constexpr float w[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
    // The nodes lie in [-1, 1] and are moved to [u0, u1]. The weights add up to 2, so at a
    // constant speed of 8 from 0.25 to 0.5 the sum is 16 and the length 16 * 0.125 = 2.
    float half = (u1 - u0) * 0.5f, mid = (u0 + u1) * 0.5f;
    float sum = 0;
    for (int i = 0; i < 5; ++i) sum += w[i] * Derivative(mid + half * x[i]).Magnitude();
    return sum * half;
}

void CatmullRomCurve::Build(const std::vector<Vector3>& points) {
    points_ = points;
    segments_.clear();
    distances_.clear();
    samples_.clear();
    size_t n = points_.size();
    if (n == 0) return;
    if (n == 1) {
        distances_.push_back(0);
        samples_.push_back(points_[0]);
        return;
    }
    segments_.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector3 p1 = points_[i], p2 = points_[i + 1];
        Vector3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
        Vector3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2.0f - p1;
        float d0 = Knot(p0, p1), d1 = Knot(p1, p2), d2 = Knot(p2, p3);
        // Repeated points would divide by zero; any knot gives the same (still) segment.
        if (d1 < 1e-4f) d1 = 1.0f;
        if (d0 < 1e-4f) d0 = d1;
        if (d2 < 1e-4f) d2 = d1;
        // Tangents at p1 and p2 for uneven knots, multiplied by d1 so that they are derivatives in
        // u over [0, 1]. With equal knots m1 reduces to (p2 - p0) / 2.
        Vector3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
        Vector3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
        // Hermite form as powers of u: at u = 1 the four coefficients add up to p2 and the
        // derivative is m2. The next segment starts with the same point and direction.
        segments_.push_back(
            {p1, m1, p1 * -3.0f + p2 * 3.0f - m1 * 2.0f - m2, p1 * 2.0f - p2 * 2.0f + m1 + m2});
    }
    distances_.reserve(segments_.size() * kS + 1);
    samples_.reserve(segments_.size() * kS + 1);
    double total = 0;  // summed in double: long roads have thousands of samples
    distances_.push_back(0);
    samples_.push_back(points_[0]);
    for (const Segment& s : segments_) {
        for (int k = 0; k < kS; ++k) {
            float u0 = static_cast<float>(k) / kS, u1 = static_cast<float>(k + 1) / kS;
            // Each step adds the end of its interval, so neighbouring segments share one sample
            // and control point i sits at sample i * 32.
            total += s.Arc(u0, u1);
            distances_.push_back(static_cast<float>(total));
            samples_.push_back(s.Position(u1));
        }
    }
}

float CatmullRomCurve::PointDistance(int i) const {
    if (distances_.empty()) return 0;
    int last = static_cast<int>(points_.size()) - 1;
    i = std::clamp(i, 0, last);
    return distances_[static_cast<size_t>(i) * kS];
}

void CatmullRomCurve::Locate(float distance, int& segment, float& u) const {
    segment = 0;
    u = 0;
    if (segments_.empty()) return;
    float d = std::clamp(distance, 0.0f, length());
    // The sample interval holding d, then two Newton steps on the arc length inside it.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    size_t k = it == distances_.begin() ? 0 : static_cast<size_t>(it - distances_.begin()) - 1;
    k = std::min(k, distances_.size() - 2);
    segment = static_cast<int>(k / kS);
    const Segment& s = segments_[static_cast<size_t>(segment)];
    float u0 = static_cast<float>(k % kS) / kS, u1 = u0 + 1.0f / kS;
    float span = distances_[k + 1] - distances_[k];
    float target = d - distances_[k];
    // The first guess takes the speed as constant within the interval; an interval of no length
    // stays at its start.
    float t = span > 1e-9f ? u0 + (u1 - u0) * (target / span) : u0;
    for (int i = 0; i < 2; ++i) {
        float speed = s.Derivative(t).Magnitude();
        if (speed < 1e-6f) break;
        // The length error divided by the speed is the step in u. The clamp keeps t in the
        // interval that the table chose.
        t = std::clamp(t - (s.Arc(u0, t) - target) / speed, u0, u1);
    }
    u = t;
}

float CatmullRomCurve::DistanceAt(int segment, float u) const {
    // u = 1 would give step 32, which belongs to the next segment, so it is capped at 31 and the
    // arc covers the last interval. For segment 1 and u = 0.51 the step is 16, and the result is
    // entry 48 plus the arc from 0.5 to 0.51.
    int k = std::clamp(static_cast<int>(u * kS), 0, kS - 1);
    float u0 = static_cast<float>(k) / kS;
    size_t index = static_cast<size_t>(segment) * kS + static_cast<size_t>(k);
    return distances_[index] + segments_[static_cast<size_t>(segment)].Arc(u0, u);
}

Vector3 CatmullRomCurve::PositionAt(float distance) const {
    if (segments_.empty()) return points_.empty() ? Vector3{} : points_[0];
    int seg;
    float u;
    Locate(distance, seg, u);
    return segments_[static_cast<size_t>(seg)].Position(u);
}

Vector3 CatmullRomCurve::TangentAt(float distance) const {
    if (segments_.empty()) return Vector3::Forward();
    int seg;
    float u;
    Locate(distance, seg, u);
    const Segment& s = segments_[static_cast<size_t>(seg)];
    Vector3 t = s.Derivative(u).Normalized();
    // A unit vector has magnitude 1, so less than 0.5 means the derivative gave no direction. The
    // segment's chord is tried next, and forward serves when its two points coincide.
    if (t.Magnitude() < 0.5f)
        t = (points_[static_cast<size_t>(seg) + 1] - points_[static_cast<size_t>(seg)]).Normalized();
    return t.Magnitude() < 0.5f ? Vector3::Forward() : t;
}

float CatmullRomCurve::NearestDistance(Vector3 p) const {
    if (segments_.empty()) return 0;
    size_t best = 0;
    float bestD2 = INFINITY;
    // A coarse pass over all samples finds the right stretch of the curve; the search below could
    // otherwise settle in a dip that is not the lowest. On a tie the earlier sample stays.
    for (size_t i = 0; i < samples_.size(); ++i) {
        Vector3 d = samples_[i] - p;
        float d2 = Vector3::Dot(d, d);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = i;
        }
    }
    // Refine between the neighbouring samples, in sample units: x = segment * kS + u * kS.
    float total = static_cast<float>(segments_.size() * kS);
    float lo = std::max(0.0f, static_cast<float>(best) - 1),
          hi = std::min(total, static_cast<float>(best) + 1);
    auto at = [&](float x, int& seg, float& u) {
        // The very end of the curve would index one segment too many: with two segments, x = 64
        // gives 2, capped to 1, and u becomes (64 - 32) / 32 = 1.
        seg = std::min(static_cast<int>(x / kS), static_cast<int>(segments_.size()) - 1);
        u = (x - static_cast<float>(seg * kS)) / kS;
    };
    auto dist2 = [&](float x) {
        int seg;
        float u;
        at(x, seg, u);
        Vector3 d = segments_[static_cast<size_t>(seg)].Position(u) - p;
        return Vector3::Dot(d, d);
    };
    float x = Mathf::GoldenSectionMinimum(dist2, lo, hi, 1e-5f);
    // The ends of the window may be nearer still (the curve's own ends).
    if (dist2(lo) < dist2(x)) x = lo;
    if (dist2(hi) < dist2(x)) x = hi;
    int seg;
    float u;
    at(x, seg, u);
    // The clamp takes off rounding that could carry the sum slightly outside the curve's range.
    return std::clamp(DistanceAt(seg, u), 0.0f, length());
}

}  // namespace engine
