/*
 * Drives one shared alpha over the images and texts that Init has gathered, then carries out a
 * closing action. Init has to run before Fade, since SetAlpha walks the lists it fills and with
 * empty lists nothing changes on screen. Fade sets the start value at once and leaves the rest to
 * a coroutine on this component.
 */
#include "ui/AniFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UITween.h"

using engine::gui::Image;
using engine::gui::Text;

AniFade& AniFade::Init() {
    sprList.clear();
    lbList.clear();
    for (Image* i : gameObject().GetComponentsInChildren<Image>()) sprList.emplace_back(i);
    for (Text* t : gameObject().GetComponentsInChildren<Text>()) lbList.emplace_back(t);
    listImage = sprList;
    listText = lbList;
    return *this;
}

void AniFade::SetAlpha(float alpha) {
    // The alpha is set outright, not scaled, so a half-transparent image loses its own value.
    // Parts destroyed since Init are skipped.
    for (auto& i : listImage)
        if (i) i->color.a = alpha;
    for (auto& t : listText)
        if (t) t->color.a = alpha;
}

void AniFade::Fade(float start, float end, float timer, ActionAfterFade action, engine::Vector3 newPos) {
    if (!gameObject().activeInHierarchy()) return;  // an inactive fader neither fades nor acts
    SetAlpha(start);
    StartCoroutine(FadeRoutine(start, end, timer, action, newPos));
}

engine::Routine AniFade::FadeRoutine(float start, float end, float timer, ActionAfterFade action,
                                     engine::Vector3 newPos) {
    // A named routine: this compiler destroys a temporary inside co_await twice.
    engine::Routine fade =
        UITween::Run(timer, [this, start, end](float t) { SetAlpha(UITween::Lerp(start, end, t)); });
    co_await std::move(fade);
    switch (action) {
        case ActionAfterFade::DISABLE_OBJECT:
            gameObject().SetActive(false);
            break;
        case ActionAfterFade::REMOVE_OBJECT:
            engine::Destroy(gameObject());
            break;
        case ActionAfterFade::SET_POSITION:
            transform().SetLocalPosition(newPos);
            break;
        case ActionAfterFade::REMOVE_PARENT:
            // Destroys the parent object itself, not just the link to it; an object without a
            // parent is left alone.
            if (auto* p = transform().parent()) engine::Destroy(p->gameObject());
            break;
        default:
            break;
    }
}
