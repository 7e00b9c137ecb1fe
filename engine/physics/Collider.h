#pragma once
// Trigger colliders: a box or a sphere placed on its object (centre and size in the object's
// own space, scaled by its world scale).
//
// Events. After each fixed step the physics world finds which pairs of colliders touch and
// calls OnTriggerEnter(other) / OnTriggerExit(other) on the enabled components of each
// collider's object (and of its body's object, when that is another one). A pair reports
// when at least one of the two is a trigger and at least one belongs to a Rigidbody; solid
// contacts are not simulated.
//   - Within a step, enters come first, in the order the contacts happened along the step,
//     then exits. A body that passes a trigger inside one step gets the enter, then the exit.
//   - An event is delivered only while both colliders are live (enabled, on an active object,
//     not being destroyed): a collider disabled or destroyed inside a callback gets no later
//     callback of that step, and the other side is not told of any new contact with it.
//   - Inactive objects and disabled colliders never report.
//   - When a collider stops (disabled or deactivated: at once; destroyed: when the destroy
//     happens at the end of the frame) while touching another, the other side gets
//     OnTriggerExit if it had been told of the enter and is still live; the stopping side
//     gets nothing. Enabling it again starts afresh (a new enter if it still overlaps).
//   - Colliders are not triggers until SetTrigger(true). Body colliders are swept along the
//     step (see Rigidbody.h); the others are tested where they stand.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger_(o.isTrigger_), center_(o.center_) {}
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The body this collider moves with, or nullptr.
    Rigidbody* attachedRigidbody() const { return body_.get(); }
    // The world-space shape and its bounds now.
    physics::Shape WorldShape() const;
    physics::Aabb bounds() const { return WorldShape().bounds(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape in world space for a world point of the centre, rotation and scale.
    virtual physics::Shape MakeShape(Vector3 worldCentre, Quaternion rotation, Vector3 scale) const = 0;
    void ShapeChanged() { shapeDirty_ = true; }

private:
    friend class PhysicsWorld;
    // The local pose of each transform from this one up to the root, as last seen.
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // True when the world shape may have changed since the last call (and remembers the pose).
    bool PoseChanged();

    bool isTrigger_ = false;
    Vector3 center_;

    // Kept by the physics world while registered; never copied.
    Ref<Rigidbody> body_;
    int slot_ = -1;
    std::uint32_t serial_ = 0;
    physics::Shape shape_;
    physics::Aabb aabb_;      // of the sweep for a body collider, of the shape otherwise
    Vector3 motion_;          // this step's sweep (zero for colliders without a body)
    Vector3 previousCentre_;  // where the last step found it
    bool hasPrevious_ = false;
    bool sorted_ = false;  // in the broad phase's sorted list
    bool shapeDirty_ = true;
    bool reportedBroken_ = false;             // a non-finite pose has been logged
    static constexpr size_t kChainDepth = 6;  // deeper hierarchies are composed every step
    std::array<Link, kChainDepth> chain_{};
    size_t chainLength_ = 0;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& o) = default;
    ~BoxCollider() override = default;

    Vector3 size() const { return size_; }
    // Negative or non-finite sizes are refused with a log line.
    void SetSize(Vector3 size);

protected:
    physics::Shape MakeShape(Vector3 worldCentre, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 size_ = Vector3::One();
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& o) = default;
    ~SphereCollider() override = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    physics::Shape MakeShape(Vector3 worldCentre, Quaternion rotation, Vector3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
