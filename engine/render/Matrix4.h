#pragma once
// A 4x4 matrix for cameras and model transforms. Column-major (m[column * 4 + row]), as GL
// takes it; vectors are columns, so a * b applies b first.

#include "engine/core/Math.h"

namespace engine::render {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    static Matrix4 Rotate(Quaternion q);
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed view space (camera looks down +z) to GL clip space.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // General inverse; the identity when the matrix cannot be inverted.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
};

}  // namespace engine::render
