/*
 * Shorthands for reading and changing a Transform, in world space or relative to its parent.
 * Nothing is stored here: single-axis setters read the whole vector, replace one component and
 * write it back, so the other two keep their values in that same space. Scale is local throughout.
 */
#include "app/TransformExtensions.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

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
    // Read and written in world space, so under a rotated parent this can change more than one
    // local coordinate.
    Vector3 p = tf.position();
    p.x = x;
    tf.SetPosition(p);
}

void TransformExtensions::SetY(Transform& tf, float y) {
    Vector3 p = tf.position();
    p.y = y;
    tf.SetPosition(p);
}

void TransformExtensions::SetLocalY(Transform& tf, float y) {
    // Stays in the parent's space, so the parent's own position does not enter into y.
    Vector3 p = tf.localPosition();
    p.y = y;
    tf.SetLocalPosition(p);
}

void TransformExtensions::SetLocalZ(Transform& tf, float z) {
    Vector3 p = tf.localPosition();
    p.z = z;
    tf.SetLocalPosition(p);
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
    // Folds the upper half turn to negative angles, so a tilt reads as signed: 270 gives -90, 180
    // gives -180, and 179 stays 179.
    return z >= 180.0f ? z - 360.0f : z;
}

void TransformExtensions::SetRotation2D(Transform& tf, float rot, Space space) {
    // The rotation is built about the forward axis alone and replaces the old one, so any x or y
    // tilt is lost.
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
    // Z is set to 1 whatever it was before; SetScaleX and SetScaleY keep it.
    tf.SetLocalScale({x, y, 1});
}
void TransformExtensions::SetScale(Transform& tf, Vector3 scale) {
    tf.SetLocalScale(scale);
}

void TransformExtensions::SetScaleX(Transform& tf, float x) {
    Vector3 s = tf.localScale();
    s.x = x;
    tf.SetLocalScale(s);
}

void TransformExtensions::SetScaleY(Transform& tf, float y) {
    Vector3 s = tf.localScale();
    s.y = y;
    tf.SetLocalScale(s);
}

Vector3 TransformExtensions::GetScale(const Transform& tf) {
    // Relative to the parent, so a scaled parent is not reflected in the result.
    return tf.localScale();
}
float TransformExtensions::GetScaleX(const Transform& tf) {
    return tf.localScale().x;
}
float TransformExtensions::GetScaleY(const Transform& tf) {
    return tf.localScale().y;
}
