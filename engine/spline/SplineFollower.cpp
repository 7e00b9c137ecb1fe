/*
 * Keeps one distance along a spline and turns it into a position and rotation in Place. The fixed
 * step advances the distance and the blend clock, then places the carrier. Calls that jump drop
 * any blend, place at once, and only then mark the rigidbodies under the object as teleported.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SplineFollower::SetSpline(Spline* spline) {
    spline_ = spline;
    blendDuration_ = 0;
    Place();
    Teleported();
}

void SplineFollower::SetDistance(float distance) {
    if (!std::isfinite(distance)) {
        Log("SplineFollower " + name() + ": distance must be finite; kept " + std::to_string(distance_));
        return;
    }
    distance_ = distance;
    blendDuration_ = 0;
    Place();
    Teleported();
}

void SplineFollower::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Log("SplineFollower " + name() + ": speed must be finite; kept " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
}

void SplineFollower::SwitchTo(Spline& spline, float seconds) {
    // The start pose is captured once, so the blend runs from a fixed pose towards a target that
    // may itself keep moving.
    blendFromPosition_ = transform().position();
    blendFromRotation_ = transform().rotation();
    spline_ = &spline;
    distance_ = 0;
    blendTime_ = 0;
    // NaN, infinite, zero and negative times all become 0, which means an instant switch.
    blendDuration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    if (blendDuration_ == 0) {
        Place();
        Teleported();
    }
}

void SplineFollower::Place() {
    Spline* s = spline_.get();
    if (!s) return;
    // A distance of 120 on a spline 100 long becomes 100 here, so callers need not clamp.
    distance_ = std::clamp(distance_, 0.0, static_cast<double>(s->length()));
    float d = static_cast<float>(distance_);
    Vector3 p = s->WorldPositionAt(d);
    Quaternion q = s->WorldRotationAt(d);
    if (blendDuration_ > 0) {
        float w = std::min(blendTime_ / blendDuration_, 1.0f);
        p = Vector3::Lerp(blendFromPosition_, p, w);
        q = Quaternion::Slerp(blendFromRotation_, q, w);
    }
    transform().SetPosition(p);
    transform().SetRotation(q);
}

void SplineFollower::FixedUpdate() {
    Spline* s = spline_.get();
    if (!s) return;
    float dt = Time::deltaTime();
    if (playing_)
        distance_ = std::clamp(distance_ + double(speed_) * dt, 0.0, static_cast<double>(s->length()));
    // Read before the blend can end below, so the final step still places a paused carrier exactly
    // on the spline.
    bool blending = blendDuration_ > 0;
    if (blending) {
        blendTime_ += dt;
        if (blendTime_ >= blendDuration_) blendDuration_ = 0;  // arrived: follow the spline itself
    }
    // A paused follower leaves the carrier alone, so game code may move it (a jump).
    if (playing_ || blending) Place();
}

void SplineFollower::Teleported() {
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) body->MarkTeleported();
}

}  // namespace engine
