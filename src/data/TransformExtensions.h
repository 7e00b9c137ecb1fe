#pragma once
// Shortcuts on a transform used across the run and the screens. "World" is the default space.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

enum class Space { World = 0, Self = 1 };

class TransformExtensions {
public:
    static void SetLocalPosition(engine::Transform& tf, engine::Vector3 pos);
    static void SetPosition(engine::Transform& tf, engine::Vector3 pos, Space space = Space::World);
    static void SetPosition(engine::Transform& tf, float x, float y, float z);
    static void SetX(engine::Transform& tf, float x);
    static void SetY(engine::Transform& tf, float y);
    static void SetLocalY(engine::Transform& tf, float y);
    static void SetLocalZ(engine::Transform& tf, float z);
    static engine::Vector3 GetPosition(const engine::Transform& tf);
    static float GetPosX(const engine::Transform& tf);
    static float GetPosY(const engine::Transform& tf);
    static float GetLocalPosY(const engine::Transform& tf);

    // Euler angles in degrees, in the engine's order (z, then x, then y).
    static void SetRotation(engine::Transform& tf, engine::Vector3 rot, Space space = Space::World);
    static engine::Vector3 GetRotation(const engine::Transform& tf);
    // The z angle in [-180, 180).
    static float GetRotation2D(const engine::Transform& tf, Space space = Space::World);
    // A turn of rot degrees about the forward axis.
    static void SetRotation2D(engine::Transform& tf, float rot, Space space = Space::World);

    static void SetScale(engine::Transform& tf, float s);
    static void SetScale(engine::Transform& tf, float x, float y);
    static void SetScale(engine::Transform& tf, engine::Vector3 scale);
    static void SetScaleX(engine::Transform& tf, float x);
    static void SetScaleY(engine::Transform& tf, float y);
    static engine::Vector3 GetScale(const engine::Transform& tf);
    static float GetScaleX(const engine::Transform& tf);
    static float GetScaleY(const engine::Transform& tf);
};
