/*
 * Prepares a panel's "Window" child for the screen it runs on, then shows and hides it by a slide
 * or a fade. SettingWindow has to run first: it finds the window, makes room for a notch, and sets
 * the starting place or the fader. Until it has found a window, ShowUI and HideUI return at once.
 * startPos links the two slides: the window waits there, enters to the middle and leaves to the
 * same spot.
 */
#include "ui/SettingUI.h"

#include <string>

#include "data/GSetting.h"
#include "data/UIRectExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "songs/SoundManager.h"
#include "ui/UITween.h"

void SettingUI::SettingWindow() {
    window = transform().Find("Window");
    if (!window) {
        engine::Log("SettingUI: " + name() + " has no Window");
        return;
    }
    if (needSetBunnyEar) {
        // The notch is the top inset of the safe area, turned from pixels into canvas units.
        engine::Rect safe = engine::Screen::safeArea();
        float screenH = static_cast<float>(engine::Screen::height());
        float topPx = screenH - (safe.y + safe.height);
        engine::Log(name() + " - " + std::to_string(safe.y));
        // Example: on a screen 2400 px high whose safe area ends 120 px below the top, the inset
        // is 120 * 1920 / 2400 = 96 units. The window's top edge then comes down by 106. A height
        // of zero gives no inset, which avoids the division.
        float inset = screenH > 0 ? topPx * 1920.0f / screenH : 0;
        if (inset > 0) {
            if (auto* rt = dynamic_cast<engine::gui::RectTransform*>(window.get())) {
                rt->SetOffsetMax({0, -(inset + 10)});
                rt->SetOffsetMin({0, 0});
            }
            if (engine::Transform* bg = window->Find("Background")) {
                background = bg->gameObject().GetComponent<engine::gui::Image>();
                // Lowering only the top edge moves the window's middle down by half as much, 53 in
                // the example, so the background goes up by that half to stay in place.
                bg->SetLocalPosition({0, (inset + 10) / 2, 0});
            }
        }
    }
    if (windowAnimation == WAnimation::MOVE) {
        switch (windowStartPos) {
            case WStartPos::TOP:
                startPos = GSetting::TopPos, endPos = GSetting::BottomPos;
                break;
            case WStartPos::BOTTOM:
                startPos = GSetting::BottomPos, endPos = GSetting::TopPos;
                break;
            case WStartPos::LEFT:
                startPos = GSetting::LeftPos, endPos = GSetting::RightPos;
                break;
            case WStartPos::RIGHT:
                startPos = GSetting::RightPos, endPos = GSetting::LeftPos;
                break;
        }
        window->SetLocalPosition(startPos);
    }
    // A fader that is already set is kept, so no second one is added to the window.
    if (windowAnimation == WAnimation::FADE && !aniFade)
        aniFade = &window->gameObject().AddComponent<AniFade>().Init();
    if (hasBtnClose) {
        engine::Transform* b = window->Find("0.BtnClose");
        btnClose = b ? b->gameObject().GetComponent<engine::gui::Button>() : nullptr;
        // Every call adds another listener, so SettingWindow belongs to setup and runs once per
        // window.
        if (btnClose) btnClose->onClick.AddListener([this] { BtnClose_Click(); });
    }
}

void SettingUI::ShowUI() {
    if (!window) return;
    window->gameObject().SetActive(true);
    if (windowAnimation == WAnimation::FADE)
        FadeInAll();
    else
        StartCoroutine(_MoveIn(moveTime));
}

void SettingUI::HideUI() {
    if (!window) return;
    if (windowAnimation == WAnimation::FADE)
        FadeOutAll();
    else
        StartCoroutine(_MoveOut(moveTime));
}

void SettingUI::BtnClose_Click() {
    SoundManager::Play(SoundKey::CLICK);
    HideUI();
}

void SettingUI::FadeInAll() {
    if (!aniFade) return;
    aniFade->SetAlpha(0);
    aniFade->Fade(0, 1, moveTime);
}

void SettingUI::FadeOutAll() {
    // The fader switches the window off when it is done; the sliding way does that itself in
    // _MoveOut.
    if (aniFade) aniFade->Fade(1, 0, moveTime, ActionAfterFade::DISABLE_OBJECT);
}

// Starts from wherever the window is now, so opening it during another move causes no jump to
// startPos.
engine::Routine SettingUI::_MoveIn(float timer) {
    engine::Ref<engine::Transform> w = window;
    engine::Vector3 from = w->localPosition();
    return UITween::Run(timer, [w, from](float t) {
        if (w) w->SetLocalPosition(UITween::Lerp(from, engine::Vector3{0, 0, 0}, t));
    });
}

engine::Routine SettingUI::_MoveOut(float timer) {
    engine::Ref<engine::Transform> w = window;
    engine::Vector3 from = w->localPosition(), to = startPos;
    // A named routine: this compiler destroys a temporary inside co_await twice.
    engine::Routine slide = UITween::Run(timer, [w, from, to](float t) {
        if (w) w->SetLocalPosition(UITween::Lerp(from, to, t));
    });
    co_await std::move(slide);
    if (w) {
        // Puts the window exactly on startPos before switching it off, since the next _MoveIn
        // begins from the place left here.
        w->SetLocalPosition(to);
        w->gameObject().SetActive(false);
    }
}
