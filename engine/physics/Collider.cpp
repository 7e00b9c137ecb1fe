/*
 * Turns a collider's local centre and size into a world-space shape, and tells the physics world
 * when the collider comes and goes. OnEnable registers it and may create the physics world;
 * OnDisable and the destructor use Find, so that taking a collider down does not create one. In a
 * step the physics world asks PoseChanged first and calls WorldShape, which ends in the subclass's
 * MakeShape, when the answer is true. The setters take part through shapeDirty_.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// World centre, rotation and scale of a local point, in one walk up the hierarchy.
void WorldPose(const Transform& t, Vector3 localPoint, Vector3& point, Quaternion& rotation, Vector3& scale) {
    point = localPoint;
    rotation = Quaternion::Identity();
    scale = Vector3::One();
    for (const Transform* n = &t; n; n = n->parent()) {
        Quaternion r = n->localRotation();
        Vector3 s = n->localScale();
        // Scale, then rotate, then move, from child to root: a point at x = 1 under scale 2 and
        // position 5, unrotated, becomes 7, which is the input for the parent.
        point = n->localPosition() + r * Vector3::Scale(s, point);
        rotation = r * rotation;
        scale = Vector3::Scale(s, scale);
    }
}

}  // namespace

Collider::~Collider() {
    // Normally OnDisable has unregistered it already; this only keeps the registry sound.
    if (slot_ >= 0)
        if (PhysicsWorld* pw = PhysicsWorld::Find()) pw->Unregister(*this, true);
}

void Collider::SetCenter(Vector3 center) {
    if (!Finite(center)) {
        Log("Collider " + name() + ": centre must be finite; kept the old one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

bool Collider::PoseChanged() {
    // Most road objects stand still: comparing the local poses up the hierarchy is much
    // cheaper than composing them again.
    bool changed = shapeDirty_;
    shapeDirty_ = false;
    const Transform* n = chainLength_ > 0 ? chain_[0].transform : &transform();
    size_t depth = 0;
    for (; n; n = n->parent(), ++depth) {
        // A seventh transform does not fit in the six links, so the cache is dropped and the pose
        // counts as changed.
        if (depth == kChainDepth) {
            chainLength_ = 0;
            return true;
        }
        Link& old = chain_[depth];
        Vector3 p = n->localPosition(), sc = n->localScale();
        Quaternion r = n->localRotation();
        if (depth >= chainLength_ || old.transform != n || !(old.position == p) || !(old.rotation == r) ||
            !(old.scale == sc)) {
            old = {n, p, r, sc};
            changed = true;
        }
    }
    // Catches a chain that got shorter: when the root is detached, the remaining links can still
    // match.
    if (depth != chainLength_) changed = true;
    chainLength_ = depth;
    return changed;
}

physics::Shape Collider::WorldShape() const {
    Vector3 p, s;
    Quaternion q;
    WorldPose(transform(), center_, p, q, s);
    // A mirrored object has a negative scale; the absolute value makes size 2 under scale -3 come
    // out as 6, not -6.
    return MakeShape(p, q, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* pw = PhysicsWorld::Find()) pw->Unregister(*this, false);
}

void BoxCollider::SetSize(Vector3 size) {
    if (!Finite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
        Log("BoxCollider " + name() + ": size must be finite and not negative; kept the old one");
        return;
    }
    size_ = size;
    ShapeChanged();
}

physics::Shape BoxCollider::MakeShape(Vector3 worldCentre, Quaternion rotation, Vector3 scale) const {
    return physics::Shape::Box(worldCentre, rotation, Vector3::Scale(size_, scale) * 0.5f);
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Log("SphereCollider " + name() + ": radius must be finite and not negative; kept the old one");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

physics::Shape SphereCollider::MakeShape(Vector3 worldCentre, Quaternion /*rotation*/, Vector3 scale) const {
    // A sphere stays a sphere, so the largest axis wins: radius 0.5 under scale (1, 3, 2) gives
    // 1.5.
    float s = std::fmax(scale.x, std::fmax(scale.y, scale.z));
    return physics::Shape::Sphere(worldCentre, radius_ * s);
}

}  // namespace engine
