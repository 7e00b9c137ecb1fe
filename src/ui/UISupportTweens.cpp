// Small tweens run on the service object, so they outlive the screen that asked for them.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Starts routines that carry a transform, image or text from one value to another over a given
// time. Most of them pass a small callback to UITween::Run, which supplies the progress k, while
// Shake has a routine of its own. The target is held by Ref and tested at each step, so it may be
// destroyed midway. No call here cancels an earlier tween, so two on the same property both keep
// writing to it.
void UISupport::MoveRectAnimation(Transform& t, Vector3 srcPos, Vector3 desPos, float timer) {
    Move(t, srcPos, desPos, timer);
}

void UISupport::ScaleAnimation(Transform&, float, float, float) {}

void UISupport::Scale(Transform& t, float scaleFrom, float scaleTo, float timer) {
    Ref<Transform> r(t);
    StartCoroutine(UITween::Run(timer, [r, scaleFrom, scaleTo](float k) {
        float s = UITween::Lerp(scaleFrom, scaleTo, k);
        if (r) r->SetLocalScale({s, s, s});
    }));
}

void UISupport::MoveToPos(Transform& t, Vector3 pos, float timer) {
    // The start is read at the call, so later changes to the position do not alter the path.
    Move(t, t.localPosition(), pos, timer);
}

void UISupport::Move(Transform& t, Vector3 moveFrom, Vector3 moveTo, float timer) {
    Ref<Transform> r(t);
    StartCoroutine(UITween::Run(timer, [r, moveFrom, moveTo](float k) {
        if (r) r->SetLocalPosition(UITween::Lerp(moveFrom, moveTo, k));
    }));
}

void UISupport::Fade(engine::gui::Image& image, float alphaFrom, float alphaTo, float timer) {
    Ref<engine::gui::Image> r(image);
    StartCoroutine(UITween::Run(timer, [r, alphaFrom, alphaTo](float k) {
        // Only the alpha is written, so a colour change made during the fade is kept.
        if (r) r->color.a = UITween::Lerp(alphaFrom, alphaTo, k);
    }));
}

void UISupport::FadeText(engine::gui::Text& text, float alphaFrom, float alphaTo, float timer) {
    Ref<engine::gui::Text> r(text);
    StartCoroutine(UITween::Run(timer, [r, alphaFrom, alphaTo](float k) {
        if (r) r->color.a = UITween::Lerp(alphaFrom, alphaTo, k);
    }));
}

namespace {
engine::Routine ShakeRoutine(Ref<Transform> t, float timer) {
    // The target must be alive when the routine starts, as it is read here before the first test.
    // The rotation is kept for an exact return, the angles as the base for the jitter.
    const engine::Quaternion stored = t->localRotation();
    const Vector3 angles = t->localEulerAngles();
    if (timer > 0) {
        float k = 0;
        while (k < 1) {
            k += engine::Time::deltaTime() / timer;
            if (!t) co_return;
            // Each offset is added to the stored angle and not to the last one, so the shake
            // cannot drift: a z of 30 stays between 20 and 40.
            t->SetLocalEulerAngles({angles.x, angles.y, angles.z + engine::Random::Range(-10.0f, 10.0f)});
            co_await engine::NextFrame{};
        }
    }
    // Puts the stored rotation back, since the last jitter would otherwise remain.
    if (t) t->SetLocalRotation(stored);
}
}  // namespace

void UISupport::Shake(Transform& t, float timer) {
    StartCoroutine(ShakeRoutine(Ref<Transform>(t), timer));
}

void UISupport::Rotate(Transform& t, Vector3 from, Vector3 to, float timer) {
    Ref<Transform> r(t);
    StartCoroutine(UITween::Run(timer, [r, from, to](float k) {
        // The angles are blended as plain numbers and not along the shortest turn, so going from
        // 350 to 10 passes through 180. Unlike Shake, this does not use the local angles.
        if (r) r->SetEulerAngles(UITween::Lerp(from, to, k));
    }));
}

void UISupport::ChangeTextSize(engine::gui::Text& text, int startSize, int endSize, float timer) {
    Ref<engine::gui::Text> r(text);
    StartCoroutine(UITween::Run(timer, [r, startSize, endSize](float k) {
        // The cast drops the fraction: from 40 to 50 at k = 0.55 the value 45.5 gives size 45.
        if (r)
            r->fontSize = static_cast<int>(
                UITween::Lerp(static_cast<float>(startSize), static_cast<float>(endSize), k));
    }));
}
