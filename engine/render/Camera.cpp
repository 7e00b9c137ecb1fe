/*
 * Turns a camera's public fields and transform into a pixel viewport and view and projection
 * matrices, and converts points between world, viewport and screen. Nothing is cached, so a
 * changed field or transform takes effect at the next call. The conversions share the same
 * viewport and matrices, so a screen point with its depth leads back to its world point.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::render {

Rect Camera::pixelRect(int screenWidth, int screenHeight) const {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    Rect px = pixelRect(Screen::width(), Screen::height());
    // A viewport 400 by 600 pixels gives 0.667; one without height gives 1 instead of dividing by
    // zero.
    return px.height > 0 ? px.width / px.height : 1;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled camera object neither stretches the view nor distorts depths.
    return Matrix4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return Matrix4::Orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                     orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Maps -1..1 to 0..1 (0.5 becomes 0.75), but z stays the view depth, which ScreenToWorldPoint
    // expects back.
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect px = pixelRect(Screen::width(), Screen::height());
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect px = pixelRect(Screen::width(), Screen::height());
    float nx = px.width > 0 ? (screen.x - px.x) / px.width * 2 - 1 : 0;
    float ny = px.height > 0 ? (screen.y - px.y) / px.height * 2 - 1 : 0;
    // Find the view-space point at depth screen.z on the ray through (nx, ny).
    Matrix4 invProj = projectionMatrix().Inverse();
    Vector3 nearPt = invProj.MultiplyPoint({nx, ny, -1});
    Vector3 farPt = invProj.MultiplyPoint({nx, ny, 1});
    Vector3 view;
    if (orthographic || std::fabs(farPt.z - nearPt.z) < 1e-6f) {
        view = {nearPt.x, nearPt.y, screen.z};
    } else {
        // Not clamped: depths outside the clip planes continue along the same ray.
        float t = (screen.z - nearPt.z) / (farPt.z - nearPt.z);
        view = nearPt + (farPt - nearPt) * t;
    }
    return worldToCameraMatrix().Inverse().MultiplyPoint3x4(view);
}

}  // namespace engine::render
