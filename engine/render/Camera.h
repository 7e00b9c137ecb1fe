#pragma once
// A camera: draws the scene into its viewport, in order of depth (lower first). Perspective
// or orthographic; clears to the skybox, a solid colour, depth only or nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Matrix4.h"

namespace engine::render {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override = default;

    // Normalized viewport: (0, 0, 1, 1) is the whole screen, origin at the bottom left.
    Rect rect{0, 0, 1, 1};

    // The viewport in screen pixels for a screen of this size.
    Rect pixelRect(int screenWidth, int screenHeight) const;

    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = ~0;  // layers drawn, one bit each

    // The enabled camera tagged "MainCamera", else the first enabled camera, or nullptr.
    static Camera* main();

    float aspect() const;  // of the viewport on the current screen
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // Screen pixels (origin bottom left) with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
};

}  // namespace engine::render
