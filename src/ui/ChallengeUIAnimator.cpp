/*
 * Pops a cap's glow in with a single routine kept in playing_: Play stops an earlier pop before
 * starting Pop, so two never write the same scale, and Rebind stops it and restores the resting
 * pose.
 */
#include "ui/ChallengeUIAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/UITween.h"

void ChallengeCapAnimator::Rebind() {
    if (playing_) StopCoroutine(playing_);
    playing_ = {};
    state_.clear();
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
}

void ChallengeCapAnimator::Play(const std::string& state) {
    if (state != kCapState) {
        engine::Log("ChallengeCapAnimator: " + state + " not played");
        return;
    }
    if (playing_) StopCoroutine(playing_);
    state_ = state;
    playing_ = StartCoroutine(Pop());
}

engine::Routine ChallengeCapAnimator::Pop() {
    engine::Ref<engine::Transform> self(transform());
    // Takes 0.24 s to swell from 0.2 to 1.25 while turning from -40 degrees to upright; settling
    // to 1 takes the remaining 0.16 s.
    engine::Routine swell = UITween::Run(kPopTime * 0.6f, [self](float t) {
        const float s = UITween::Lerp(0.2f, 1.25f, t);
        if (self) {
            self->SetLocalScale({s, s, s});
            self->SetLocalEulerAngles({0, 0, UITween::Lerp(-40, 0, t)});
        }
    });
    co_await std::move(swell);
    engine::Routine settle = UITween::Run(kPopTime * 0.4f, [self](float t) {
        const float s = UITween::Lerp(1.25f, 1, t);
        if (self) self->SetLocalScale({s, s, s});
    });
    co_await std::move(settle);
    playing_ = {};
}
