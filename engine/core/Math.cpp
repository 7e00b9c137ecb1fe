/*
 * Builds rotations from an axis, Euler angles or a view direction, applies them to vectors, blends
 * them and reads angles back. Most paths work on unit quaternions, and a quaternion and its
 * negation stand for the same rotation, which Slerp and Angle both allow for. Euler and
 * EulerAngles share one axis order and must change together.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    // Valid for a unit quaternion only. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0,
    // 0), t * w is (1, 0, 0) and u x t is (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    Quaternion qx = AngleAxis(ex, Vector3::Right());
    Quaternion qy = AngleAxis(ey, Vector3::Up());
    Quaternion qz = AngleAxis(ez, Vector3::Forward());
    // The rightmost factor acts first.
    return qy * qx * qz;
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.Magnitude() < 1e-6f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // When up is parallel to forward their cross product vanishes, so z stands in for up. If
    // forward lies along z as well, the x axis is used.
    if (r.Magnitude() < 1e-6f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    if (r.Magnitude() < 1e-6f) r = Vector3::Right();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is not small, since s is four times that component
    // and the others are divided by it.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        // Negating b keeps its rotation but makes the blend take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and renormalised.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    Quaternion na = a.Normalized(), nb = b.Normalized();
    double d = double(na.x) * nb.x + double(na.y) * nb.y + double(na.z) * nb.z + double(na.w) * nb.w;
    // The absolute value limits the result to 0..180 degrees, and the cap keeps acos from getting
    // a rounded value above 1.
    d = std::min(std::fabs(d), 1.0);
    return static_cast<float>(2.0 * std::acos(d) * 180.0 / 3.14159265358979323846);
}

Vector3 Quaternion::EulerAngles() const {
    // In double: asin loses too much near the poles in float.
    double m = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (m < 1e-12) return {};
    double qx = x / m, qy = y / m, qz = z / m, qw = w / m;
    // Terms of the rotation matrix R = Ry * Rx * Rz.
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double m10 = 2 * (qx * qy + qz * qw);
    double m12 = 2 * (qy * qz - qx * qw);
    double m02 = 2 * (qx * qz + qy * qw);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    double m20 = 2 * (qx * qz - qy * qw);
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    // Rounding can push the sine just past 1, where asin would return NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ex, ey, ez;
    if (std::fabs(sx) < 0.9999999) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole turn into y.
        ex = sx > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        // With x at 90 or -90 degrees, y and z turn about the same line, and m10 and m11 are both
        // near zero, so y is read from other terms.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {Mathf::Repeat360(static_cast<float>(ex * toDeg)),
            Mathf::Repeat360(static_cast<float>(ey * toDeg)),
            Mathf::Repeat360(static_cast<float>(ez * toDeg))};
}

}  // namespace engine
