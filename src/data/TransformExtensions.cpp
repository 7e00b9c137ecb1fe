/*
 * Static shortcuts that read or write one part of a Transform: its position, rotation or scale,
 * either whole or by a single axis. Single-axis writes go through SetAxis, which takes pointers to
 * a getter, a setter and a Vector3 member, so one routine serves world position, local position
 * and local scale. Where a Space is accepted, World picks the transform's world accessors and the
 * other value its local ones. Nothing is kept between calls; the transform passed in holds the
 * state.
 */
#include "data/TransformExtensions.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Changes one axis of a vector the transform reads and writes, keeping the other two.
void SetAxis(Transform& tf, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
             float Vector3::*axis, float value) {
    // The getter returns a copy, so the changed vector has to go back through the setter to take
    // effect. With (1, 2, 3) and y set to 7, the setter receives (1, 7, 3).
    Vector3 v = (tf.*get)();
    v.*axis = value;
    (tf.*set)(v);
}
}  // namespace

void TransformExtensions::SetLocalPosition(Transform& tf, Vector3 pos) {
    tf.SetLocalPosition(pos);
}

void TransformExtensions::SetPosition(Transform& tf, Vector3 pos, Space space) {
    if (space == Space::World)
        tf.SetPosition(pos);
    else
        tf.SetLocalPosition(pos);
}

void TransformExtensions::SetPosition(Transform& tf, float x, float y, float z) {
    tf.SetPosition({x, y, z});
}

void TransformExtensions::SetX(Transform& tf, float x) {
    SetAxis(tf, &Transform::position, &Transform::SetPosition, &Vector3::x, x);
}

void TransformExtensions::SetY(Transform& tf, float y) {
    SetAxis(tf, &Transform::position, &Transform::SetPosition, &Vector3::y, y);
}

void TransformExtensions::SetLocalY(Transform& tf, float y) {
    SetAxis(tf, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, y);
}

void TransformExtensions::SetLocalZ(Transform& tf, float z) {
    SetAxis(tf, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, z);
}

Vector3 TransformExtensions::GetPosition(const Transform& tf) {
    return tf.position();
}
float TransformExtensions::GetPosX(const Transform& tf) {
    return tf.position().x;
}
float TransformExtensions::GetPosY(const Transform& tf) {
    return tf.position().y;
}
float TransformExtensions::GetLocalPosY(const Transform& tf) {
    return tf.localPosition().y;
}

void TransformExtensions::SetRotation(Transform& tf, Vector3 rot, Space space) {
    if (space == Space::World)
        tf.SetEulerAngles(rot);
    else
        tf.SetLocalEulerAngles(rot);
}

Vector3 TransformExtensions::GetRotation(const Transform& tf) {
    return tf.eulerAngles();
}

float TransformExtensions::GetRotation2D(const Transform& tf, Space space) {
    float z = space == Space::World ? tf.eulerAngles().z : tf.localEulerAngles().z;
    // The shift starts at 180 itself: 270 becomes -90 and 180 becomes -180, while 179 is kept. A
    // single subtraction is enough for readings from 0 up to 360.
    return z >= 180.0f ? z - 360.0f : z;
}

void TransformExtensions::SetRotation2D(Transform& tf, float rot, Space space) {
    // The new quaternion replaces the whole rotation, so a tilt about x or y is lost.
    Quaternion q = Quaternion::AngleAxis(rot, Vector3::Forward());
    if (space == Space::World)
        tf.SetRotation(q);
    else
        tf.SetLocalRotation(q);
}

void TransformExtensions::SetScale(Transform& tf, float s) {
    tf.SetLocalScale({s, s, s});
}
void TransformExtensions::SetScale(Transform& tf, float x, float y) {
    // Depth is written too: an earlier z scale is reset to 1.
    tf.SetLocalScale({x, y, 1});
}
void TransformExtensions::SetScale(Transform& tf, Vector3 scale) {
    tf.SetLocalScale(scale);
}

void TransformExtensions::SetScaleX(Transform& tf, float x) {
    SetAxis(tf, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, x);
}

void TransformExtensions::SetScaleY(Transform& tf, float y) {
    SetAxis(tf, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, y);
}

Vector3 TransformExtensions::GetScale(const Transform& tf) {
    return tf.localScale();
}
float TransformExtensions::GetScaleX(const Transform& tf) {
    return tf.localScale().x;
}
float TransformExtensions::GetScaleY(const Transform& tf) {
    return tf.localScale().y;
}
