#pragma once
// Carries its object along a spline at a speed (units per second of game time). It moves
// only in the fixed step, like the run clock, so the two advance together; there is no
// per-frame movement and no event at points. At either end of the spline it stops there.
//
// SetDistance, SetSpline and an instant SwitchTo place the carrier at once and tell the
// trigger system that it jumped (so nothing on the way is touched); moving along the
// spline and a blended switch are swept as travel.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplineFollower : public Component {
public:
    SplineFollower() = default;
    SplineFollower(const SplineFollower& o)
        : Component(o), spline_(o.spline_), distance_(o.distance_), speed_(o.speed_), playing_(o.playing_) {}
    ~SplineFollower() override = default;

    Spline* spline() const { return spline_.get(); }
    // Keeps the distance (clamped to the new spline) and places the carrier there.
    void SetSpline(Spline* spline);
    float distance() const { return static_cast<float>(distance_); }
    // Resumes at this distance on the current spline, placing the carrier now.
    void SetDistance(float distance);
    float speed() const { return speed_; }
    void SetSpeed(float speed);

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    // Goes to the start of another spline; over `seconds` the carrier blends from where it
    // stands to the point it is following (0 or less: at once).
    void SwitchTo(Spline& spline, float seconds);
    bool switching() const { return blendDuration_ > 0; }

    // Puts the carrier at the current distance now.
    void Place();

protected:
    void FixedUpdate() override;

private:
    void Teleported();

    Ref<Spline> spline_;
    double distance_ = 0;  // double: it must stay in step with a clock over a whole song
    float speed_ = 0;
    bool playing_ = false;
    Vector3 blendFromPosition_;
    Quaternion blendFromRotation_;
    float blendTime_ = 0, blendDuration_ = 0;
};

}  // namespace engine
