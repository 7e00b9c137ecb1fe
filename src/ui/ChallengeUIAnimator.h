#pragma once
// The animation of one challenge cap: at rest it is hidden at full size; the state
// "ChallengeCap" pops it in (a swell past full size, then settling) and spins its glow.
// Rebind puts it back at rest.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ChallengeCapAnimator : public engine::Component {
public:
    ChallengeCapAnimator() = default;
    ChallengeCapAnimator(const ChallengeCapAnimator&) = default;

    static constexpr const char* kCapState = "ChallengeCap";
    static constexpr float kPopTime = 0.4f;

    void Rebind();
    // Plays a state by name; an unknown state plays nothing (logged).
    void Play(const std::string& state);
    const std::string& state() const { return state_; }

private:
    engine::Routine Pop();
    engine::RoutineHandle playing_;
    std::string state_;
};
