// The in-run interface of the game scene: progress bar and stars, praise text, round banner,
// first-play tutorial and the touch tip.
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/RemoteCfg.h"
#include "engine/core/Time.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"

using namespace engine;

void GameController::UpdateProgress() {
    if (progressBarFill) progressBarFill->fillAmount = InfiniteRun::RunProgress();
}

void GameController::SetStarPosition(int id, float percent) {
    // Ids 0 to 2 index the three stars; other ids, and stars the scene does not hold, are ignored.
    if (id < 0 || id > 2 || !stars[id]) return;
    // percent is a fraction of the bar's 430 units: 0.5 puts the star at y 215.
    stars[id]->transform().SetLocalPosition({0, percent * 430, 0});
}

// Ids 0 to 12 map to keys, 0 being "Miss"; an id outside that range gives "", which
// ShowScoreStatus takes as nothing to show.
const char* GameController::ScoreStatusKey(int textId) {
    static constexpr const char* kKeys[] = {
        "Miss",      "Good",    "Awesome",     "Wonderful", "Marvellous", "Perfect",  "Incredible",
        "Fantastic", "Amazing", "Outstanding", "Excellent", "Exciting",   "Brilliant"};
    return (textId >= 0 && textId <= 12) ? kKeys[textId] : "";
}

void GameController::ShowScoreStatus(int textId) {
    if (GSetting::IsForScreenRecord) return;
    // A miss shows at once and leaves the count alone. Other ids share one counter: three calls
    // only raise it, the fourth resets it to 0 and goes on to show its own text.
    if (textId != 0) {
        if (++countScoreStatus < 4) return;
        countScoreStatus = 0;
    }
    std::string key = ScoreStatusKey(textId);
    if (key.empty()) return;
    // Counted before the label check, so the log and tests see the praise even in a scene without
    // a label.
    ++shownScoreStatus;
    lastScoreStatus = key;
    if (!lbScoreStatus) return;
    lbScoreStatus->text = LocalizationManager::GetString(key);
    StartCoroutine(_ShowScoreStatus(0.3f));
}

// Three phases of timer seconds each: the label rises from y 500 to 650 while growing, settles at
// 600 and scale 0.8, then fades. At the 0.3 passed in, that makes about 0.9 s.
Routine GameController::_ShowScoreStatus(float timer) {
    Ref<gui::Text> label = lbScoreStatus;
    auto place = [&](float y, float scale, float alpha) {
        if (!label) return;
        label->transform().SetLocalPosition({0, y, 0});
        label->transform().SetLocalScale({scale, scale, scale});
        label->color = Color(1, 1, 1, alpha);
    };
    place(500, 0.7f, 1);
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        place(Mathf::Lerp(500, 650, t), Mathf::Lerp(0.7f, 1, t), 1);
        co_await NextFrame();
    }
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        place(Mathf::Lerp(650, 600, t), Mathf::Lerp(1, 0.8f, t), 1);
        co_await NextFrame();
    }
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        place(600, 0.8f, Mathf::Lerp(1, 0, t));
        co_await NextFrame();
    }
    // The label object stays active, so zero scale and zero alpha are what hide it until the next
    // praise.
    place(600, 0, 0);
}

void GameController::ShowEndlessMode() {
    if (endlessModeLb)
        endlessModeLb->text = LocalizationManager::GetString("ENDLESS_MODE") + " " +
                              LocalizationManager::GetString("ROUND") + " " +
                              std::to_string(InfiniteRun::RunSpeedStep());
    // Fades up for 1 s and down for 1 s. The routine uses endlessMode without testing it at the
    // start, so this check has to come first.
    if (endlessMode) StartCoroutine(_ShowEndlessMode(1));
}

Routine GameController::_ShowEndlessMode(float timer) {
    auto alpha = [&](float a) {
        if (endlessModeBg) endlessModeBg->color.a = a;
        if (endlessModeLb) endlessModeLb->color.a = a;
    };
    // Cleared before the banner is activated, otherwise it could appear for a moment at whatever
    // alpha it last had.
    alpha(0);
    endlessMode->SetActive(true);
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        alpha(Mathf::Lerp(0, 0.8f, t));
        co_await NextFrame();
    }
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        alpha(Mathf::Lerp(0.8f, 0, t));
        co_await NextFrame();
    }
    if (endlessMode) endlessMode->SetActive(false);
}

void GameController::ResetObject() {
    Log("ResetObject");
    if (fadeEndGameEffect) fadeEndGameEffect->gameObject().SetActive(false);
    for (Transform* bar : {goldBar.get(), misteryBar.get(), noteBar.get()})
        if (bar) bar->gameObject().SetActive(false);
    if (objEndGameEffect_1) objEndGameEffect_1->SetActive(false);
    if (objEndGameEffect_2) objEndGameEffect_2->SetActive(false);
}

void GameController::ReadyTutorial() {
    // The full tutorial is set up at most once per controller, and only on a first play; every
    // other pass hides it and goes straight to subTutorial.
    if (!GSetting::IsFirstPlay || isLoadedTutorial) {
        if (tutorialTrans) tutorialTrans->gameObject().SetActive(false);
        if (subTutorial) subTutorial->SetActive(true);
        return;
    }
    isLoadedTutorial = true;
    isSendStartTutorial = false;
    if (tutorialTrans) {
        tutorialTrans->SetLocalPosition({});
        tutorialTrans->gameObject().SetActive(true);
    }
    // Everything starts transparent because the root is already active while _ShowTutorial waits
    // out its delay.
    for (gui::Image* img : {sprTutorialBg.get(), sprTutorial.get()})
        if (img) img->color = Color(1, 1, 1, 0);
    if (btnGo)
        if (auto* img = btnGo->gameObject().GetComponent<gui::Image>()) img->color = Color(1, 1, 1, 0);
    // Stays hidden until BtnGo_Click brings it back.
    if (subTutorial) subTutorial->SetActive(false);
    ShowTutorial();
}

void GameController::ShowTutorial() {
    AnalyticHelper::Tutorial();
    StartCoroutine(_ShowTutorial(0.5f, 0.5f));
}

Routine GameController::_ShowTutorial(float timer, float delay) {
    co_await WaitForSeconds(delay);
    gui::Image* go = btnGo ? btnGo->gameObject().GetComponent<gui::Image>() : nullptr;
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        // The last step can carry t past 1; the clamp ends the images at exactly full alpha and
        // the black backdrop at 0.6.
        float k = Mathf::Clamp01(t);
        if (sprTutorial) sprTutorial->color = Color(1, 1, 1, k);
        if (go) go->color = Color(1, 1, 1, k);
        if (sprTutorialBg) sprTutorialBg->color = Color(0, 0, 0, 0.6f * k);
        co_await NextFrame();
    }
}

void GameController::BtnGo_Click() {
    SoundManager::Play(SoundKey::CLICK);
    StartCoroutine(_HideTutorial(0.5f));
    // Shown at once, while the tutorial is still fading out over it.
    if (subTutorial) subTutorial->SetActive(true);
}

Routine GameController::_HideTutorial(float timer) {
    gui::Image* go = btnGo ? btnGo->gameObject().GetComponent<gui::Image>() : nullptr;
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        float k = 1 - Mathf::Clamp01(t);
        if (sprTutorial) sprTutorial->color = Color(1, 1, 1, k);
        if (go) go->color = Color(1, 1, 1, k);
        if (sprTutorialBg) sprTutorialBg->color = Color(0, 0, 0, 0.6f * k);
        co_await NextFrame();
    }
    // Deactivated only after the loop, since doing it earlier would cut the fade short.
    if (tutorialTrans) tutorialTrans->gameObject().SetActive(false);
}

// The tip needs the local switch, the remote switch and a first play together; any one of them
// being off disables it.
bool GameController::TouchTipActive() const {
    return GSetting::IsActiveTouchTip && RemoteCfg::GetBool(RemoteKey::ActiveTouchTip) &&
           GSetting::IsFirstPlay;
}

void GameController::ReleaseTouch() {
    isPlaying = false;
    // Read before the music is stopped, because Resume seeks back to this second.
    musicTimer = RunMusic::Current().GetPosition();
    RunMusic::Current().SmoothStop(0);
    if (InfiniteRun::Instance) InfiniteRun::Instance->StopRun();
    if (objPause) {
        objPause->SetActive(true);
        // Collected when shown: the screen's contents are whatever it holds by then.
        aniPause.Init(*objPause, objPause->GetComponent<gui::Image>());
    }
    // Two fades run side by side since their targets differ: the contents reach alpha 1, the
    // screen's own image a black of 0.8. That is why Init leaves this image out of the group.
    StartCoroutine(_FadeTouchTip(0.75f));
    StartCoroutine(_ShowBgTouchTip(0.75f));
    isShowTouchTip = true;
}

void GameController::FadeGroup::Init(const GameObject& root, const gui::Image* apart) {
    // Init runs again each time the tip is shown, so the old entries go first; otherwise the lists
    // would grow with repeats.
    images.clear();
    texts.clear();
    // With a null apart no image is left out.
    for (gui::Image* i : root.GetComponentsInChildren<gui::Image>(true))
        if (i != apart) images.emplace_back(i);
    for (gui::Text* t : root.GetComponentsInChildren<gui::Text>(true)) texts.emplace_back(t);
}

void GameController::FadeGroup::SetAlpha(float alpha) {
    for (auto& i : images)
        if (i) i->color.a = alpha;
    for (auto& t : texts)
        if (t) t->color.a = alpha;
}

Routine GameController::_FadeTouchTip(float timer) {
    // Hides the contents before the first fade step, whatever alpha the last showing left them at.
    aniPause.SetAlpha(0);
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        aniPause.SetAlpha(Mathf::Clamp01(t));
        co_await NextFrame();
    }
}

Routine GameController::_ShowBgTouchTip(float timer) {
    gui::Image* img = objPause ? objPause->GetComponent<gui::Image>() : nullptr;
    if (timer > 0) {
        for (float t = 0; t < 1;) {
            t += Time::deltaTime() / timer;
            if (img) img->color = Color(0, 0, 0, 0.8f * Mathf::Clamp01(t));
            co_await NextFrame();
        }
    }
    // Also sets the final look directly when timer is zero or less and the loop is skipped.
    if (img) img->color = Color(0, 0, 0, 0.8f);
}

void GameController::Resume() {
    isShowTouchTip = false;
    if (objPause) objPause->SetActive(false);
    // The music goes back to the second saved by ReleaseTouch before Play starts the run again.
    RunMusic::Current().SetPosition(musicTimer, true);
    Play();
    AnalyticHelper::WrongTouchPlay();
}
