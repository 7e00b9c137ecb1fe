#pragma once
// Marks an object as a moving body for the trigger system. Contacts are only looked for
// between a collider that belongs to a body and another collider (of another body or of
// none), so thousands of road objects without a body never test against each other.
//
// Bodies are kinematic: they go where their transform is put (by a follower, a routine or
// game code); there are no forces. A body's colliders are the colliders on its object and
// on its children that have no nearer body of their own.
//
// The colliders of a body are swept from their pose at the previous physics step to the
// current one, so a fast step cannot jump over a thin trigger. A move that is a jump and
// not a travel (placing the ball at a run's start, a continue) must call MarkTeleported(),
// or the sweep would touch everything on the straight line in between.

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o) : Component(o), maxSweepDistance_(o.maxSweepDistance_) {}
    ~Rigidbody() override = default;

    // The next physics step tests this body's colliders at their new pose only.
    void MarkTeleported() { teleported_ = true; }
    bool teleported() const { return teleported_; }

    // A step that moves a collider further than this is taken as a teleport (safety net).
    float maxSweepDistance() const { return maxSweepDistance_; }
    void SetMaxSweepDistance(float distance);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float maxSweepDistance_ = 20.0f;
    bool teleported_ = false;
};

}  // namespace engine
