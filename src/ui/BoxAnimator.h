#pragma once
// The mystery box's own little animation over its children "Glow" and "Body": at rest it is
// the closed box; the state "box_open" pops it open (a quick swell, then the body bursts into
// the glow behind it). Rebind puts it back at rest. Plays only while enabled.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Graphic.h"

class BoxAnimator : public engine::Component {
public:
    BoxAnimator() = default;
    BoxAnimator(const BoxAnimator&) = default;

    static constexpr const char* kOpenState = "box_open";
    static constexpr float kOpenTime = 0.45f;

    // Back to the first pose: closed, full size, upright, glow hidden.
    void Rebind();
    // Plays a state by name; an unknown state or a disabled animator plays nothing (logged).
    void Play(const std::string& state);
    // The state now shown ("" at rest).
    const std::string& state() const { return state_; }

protected:
    void Awake() override;

private:
    engine::Routine Open();
    engine::Ref<engine::gui::Image> box_, glow_;
    engine::RoutineHandle playing_;
    std::string state_;
};
