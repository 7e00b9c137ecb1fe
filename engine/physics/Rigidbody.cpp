/*
 * Tells the physics world when a body starts or stops, so that colliders are matched with bodies
 * anew.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetMaxSweepDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0) {
        Log("Rigidbody " + name() + ": the sweep limit must be finite and not negative; kept the old one");
        return;
    }
    maxSweepDistance_ = distance;
}

void Rigidbody::OnEnable() {
    // Find is enough: without a physics world no collider is registered, and Register looks up the
    // body itself.
    if (PhysicsWorld* pw = PhysicsWorld::Find()) pw->OnBodyChanged(*this, false);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* pw = PhysicsWorld::Find()) pw->OnBodyChanged(*this, true);
}

}  // namespace engine
