/*
 * Plays a box's opening by tweening scale and alpha from a coroutine. Play starts it and Rebind
 * returns the box to rest; playing_ holds the running coroutine so that either can stop it first.
 * When the opening ends the box stays enlarged and transparent with its glow lit, until Rebind.
 */
#include "ui/BoxAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/UITween.h"

void BoxAnimator::Awake() {
    if (engine::Transform* b = transform().Find("Body"))
        box_ = b->gameObject().GetComponent<engine::gui::Image>();
    if (engine::Transform* g = transform().Find("Glow"))
        glow_ = g->gameObject().GetComponent<engine::gui::Image>();
}

void BoxAnimator::Rebind() {
    // Stopped first, or the running tween would overwrite the values reset below.
    if (playing_) StopCoroutine(playing_);
    playing_ = {};
    state_.clear();
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
    if (box_) box_->color.a = 1;
    if (glow_) glow_->gameObject().SetActive(false);
}

void BoxAnimator::Play(const std::string& state) {
    // Any state but kOpenState is logged and leaves a running animation alone.
    if (!enabled() || state != kOpenState) {
        engine::Log("BoxAnimator: " + state + " not played");
        return;
    }
    if (playing_) StopCoroutine(playing_);
    state_ = state;
    playing_ = StartCoroutine(Open());
}

engine::Routine BoxAnimator::Open() {
    engine::Ref<engine::Transform> self(transform());
    engine::Ref<engine::gui::Image> box = box_;
    if (glow_) {
        glow_->gameObject().SetActive(true);
        glow_->color.a = 0;
    }
    engine::Ref<engine::gui::Image> glow = glow_;
    // Swell, then burst: the box grows and fades while its glow comes up.
    engine::Routine swell = UITween::Run(kOpenTime * 0.4f, [self](float t) {
        float s = UITween::Lerp(1, 1.1f, t);
        if (self) self->SetLocalScale({s, s, s});
    });
    co_await std::move(swell);
    // Halfway through, the scale is 1.175 and box and glow are both at alpha 0.5.
    engine::Routine burst = UITween::Run(kOpenTime * 0.6f, [self, box, glow](float t) {
        float s = UITween::Lerp(1.1f, 1.25f, t);
        if (self) self->SetLocalScale({s, s, s});
        if (box) box->color.a = 1 - t;
        if (glow) glow->color.a = t;
    });
    co_await std::move(burst);
    playing_ = {};
}
