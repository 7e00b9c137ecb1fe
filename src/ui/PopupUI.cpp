#include "ui/PopupUI.h"

#include "data/GSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "songs/SoundManager.h"
#include "ui/UITween.h"

// Set animate and hasBtnClose before this call: they decide whether a fader is created and whether
// the close button is bound. Without a "Window" child the remaining setup is skipped and ShowPopup
// does nothing.
void PopupUI::SettingWindow() {
    window = transform().Find("Window");
    if (!window) {
        engine::Log("PopupUI: " + name() + " has no Window");
        return;
    }
    background = window->gameObject().GetComponent<engine::gui::Image>();
    if (hasBtnClose) {
        engine::Transform* b = window->Find("0.BtnClose");
        btnClose = b ? b->gameObject().GetComponent<engine::gui::Button>() : nullptr;
        if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    }
    if (animate == PopUpAnimate::FADEIN) aniFade = &window->gameObject().AddComponent<AniFade>().Init();
}

void PopupUI::ShowPopup() {
    if (!window) return;
    if (animate == PopUpAnimate::FADEIN) window->SetLocalPosition({0, 0, 0});
    // The window moves to its starting point at once, so it is not seen at its resting place
    // before the slide begins.
    if (animate == PopUpAnimate::SLIDEDOWN) window->SetLocalPosition(GSetting::TopPos);
    transform().SetLocalScale({1, 1, 1});
    if (animate == PopUpAnimate::FADEIN) {
        FadeInAll();
    } else if (animate == PopUpAnimate::SLIDEDOWN) {
        StartCoroutine(Fade(background, 0, 1, moveTime));
        StartCoroutine(Move(window, GSetting::TopPos, {0, 0, 0}, moveTime));
    }
}

void PopupUI::Exit(bool animated) {
    if (closing_) return;
    closing_ = true;
    if (animate == PopUpAnimate::FADEIN) {
        FadeOutAll();
    } else if (animate == PopUpAnimate::SLIDEDOWN && window) {
        // Closing starts from the current alpha and position, so a popup dismissed halfway through
        // its opening does not first jump to fully open.
        float from = background ? background->color.a : 1;
        StartCoroutine(Fade(background, from, 0, moveTime));
        StartCoroutine(Move(window, window->localPosition(), GSetting::TopPos, moveTime));
    }
    // The delay equals the animation time, 0.3 s by default, or zero when there is nothing to
    // animate.
    StartCoroutine(CheckDestroy(animated ? moveTime : 0));
}

void PopupUI::Close() {
    Exit(animate != PopUpAnimate::NONE);
}

void PopupUI::BtnClose_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Exit(true);
}

void PopupUI::CloseWithoutDisableBackground() {
    Exit(true);
}

void PopupUI::FadeInAll() {
    if (!aniFade) return;
    // Alpha is zeroed before the fade starts, so the popup does not flash at full opacity.
    aniFade->SetAlpha(0);
    aniFade->Fade(0, 1, moveTime);
}

void PopupUI::FadeOutAll() {
    if (aniFade) aniFade->Fade(1, 0, moveTime);
}

engine::Routine PopupUI::Fade(engine::Ref<engine::gui::Image> image, float startAlpha, float endAlpha,
                              float timer) {
    // The routine holds a Ref and tests it on every step, because the image may be gone before the
    // time runs out.
    return UITween::Run(timer, [image, startAlpha, endAlpha](float t) {
        if (image) image->color.a = UITween::Lerp(startAlpha, endAlpha, t);
    });
}

engine::Routine PopupUI::Move(engine::Ref<engine::Transform> target, engine::Vector3 startPos,
                              engine::Vector3 endPos, float timer) {
    return UITween::Run(timer, [target, startPos, endPos](float t) {
        if (target) target->SetLocalPosition(UITween::Lerp(startPos, endPos, t));
    });
}

engine::Routine PopupUI::CheckDestroy(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (destroyOnClose)
        engine::Destroy(gameObject());
    else
        gameObject().SetActive(false);
}
