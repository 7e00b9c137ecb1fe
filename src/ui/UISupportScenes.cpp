// The service object itself: set-up, scene changes with their curtains, the download bar and
// the back key.
#include <algorithm>

#include "data/AchievementData.h"
#include "data/FirstCopy.h"
#include "data/GSetting.h"
#include "data/GameTime.h"
#include "data/LocalizationManager.h"
#include "data/PlayerDataHooks.h"
#include "data/UIRectExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/RunLinks.h"
#include "songs/FileDownloader.h"
#include "songs/SongsHooks.h"
#include "ui/ContinuePlay.h"
#include "ui/EndGame.h"
#include "ui/HomeController.h"
#include "ui/PauseGame.h"
#include "ui/PremiumShop.h"
#include "ui/SaleShop.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"

using engine::GameObject;
using engine::Transform;
using engine::gui::Image;
using engine::gui::Text;
using ui_parts::ComponentAt;

void UISupport::Awake() {
    // When KeepFirstCopy answers false, nothing below runs and this copy stays unwired.
    if (!KeepFirstCopy(*this, Instance)) return;
    rightPos = {1080, 0, 0};
    leftPos = {-1080, 0, 0};
    topPos = {0, 1920, 0};
    bottomPos = {0, -1920, 0};
    if (uiCamera) uiCamera->SetPosition({0, 0, 0});

    // The paths below repeat the names the template gives its children.
    Transform& me = transform();
    popupParent = me.Find("PopupUI");
    BlackBackground = ComponentAt<Image>(&me, "1.BlackBackground");
    LoadingText = ComponentAt<Text>(&me, "1.BlackBackground/Loading");
    TutorialBackground = ComponentAt<Image>(&me, "2.TutorialBackground");
    if (TutorialBackground) {
        Transform* curtain = &TutorialBackground->transform();
        if (Transform* labels = curtain->Find("Label")) {
            for (Text* t : labels->gameObject().GetComponentsInChildren<Text>()) tutorialLbs.emplace_back(t);
            if (Transform* d = labels->Find("LbDownloading")) LbDownloading = &d->gameObject();
            if (Transform* l = labels->Find("LbLoading")) LbLoading = &l->gameObject();
        }
        LoadingBg = ComponentAt<Image>(curtain, "Loading");
        LoadingFill = ComponentAt<Image>(curtain, "Loading/Fill");
        LoadingPin = ComponentAt<Image>(curtain, "Loading/Pin");
        if (Transform* hands = curtain->Find("Hands"))
            for (Image* i : hands->gameObject().GetComponentsInChildren<Image>()) handSprs.emplace_back(i);
    }
    // The two labels lie on top of each other, so one has to be off. CheckResource and
    // LoadResourceDone swap them.
    if (LbLoading) LbLoading->SetActive(false);
    // A missing part is only logged: the curtain methods test each reference before using it.
    if (!popupParent || !BlackBackground || !TutorialBackground)
        engine::Log("UISupport: the service object lacks a curtain or the popup layer");

    // Gives the width that goes with screenHeight at the device's shape. With a screenHeight of
    // 1920, a 1080x2340 device gives 886, the fraction being cut off. A zero height would divide
    // by zero, so screenWidth then keeps its value.
    if (engine::Screen::height() > 0)
        screenWidth =
            static_cast<int>(static_cast<float>(engine::Screen::width()) /
                             static_cast<float>(engine::Screen::height()) * static_cast<float>(screenHeight));
    WireHeader();
}

void UISupport::Start() {
    engine::Application::SetTargetFrameRate(60);
    SizeCurtains();
}

// Sizes both curtains from the measured screen ratio. Up to 16:9 the width follows the parent and
// the height is set; above it the height follows and the width is set. With a ratio of 2 and a
// ScreenWidth of 1080, the width becomes 2160.
void UISupport::SizeCurtains() {
    for (Image* curtain : {BlackBackground.get(), TutorialBackground.get()}) {
        auto* rt = curtain ? curtain->rectTransform() : nullptr;
        if (!rt) continue;
        float ratio = GSetting::ScreenRatio;
        // Written as a negation so that a NaN ratio lands here too.
        if (!(ratio > 0)) {  // screen not measured yet: cover the canvas
            UIRectExtensions::SetAnchor(*rt, AnchorPresets::StretchAll);
            rt->sizeDelta = {0, 0};
        } else if (ratio <= 1.7777778f) {
            UIRectExtensions::SetAnchor(*rt, AnchorPresets::HorStretchMiddle);
            rt->sizeDelta = {0, ratio * GSetting::ScreenHeight};
        } else {
            UIRectExtensions::SetAnchor(*rt, AnchorPresets::VertStretchCenter);
            rt->sizeDelta = {ratio * GSetting::ScreenWidth, 0};
        }
    }
}

void UISupport::Update() {
    // The bar follows the downloader only between CheckResource and LoadResourceDone, which set
    // and clear the flag.
    if (isLoadingResource && FileDownloader::Instance) SetFillAmount(FileDownloader::Instance->GetProgress());
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackKey();
}

// Starts a scene change: picks and shows a curtain, then fades it in. The load itself waits until
// the fade ends, so the old scene keeps running for about half a second after this returns.
void UISupport::LoadLevel(const std::string& sceneName) {
    engine::Log("LoadLevel " + sceneName);
    if (sceneName == SCENE_GAME) {
        if (TutorialBackground) TutorialBackground->gameObject().SetActive(true);
        // Must be set before the fade starts, because ApplyCurtainAlpha chooses what to fade by
        // it.
        currBackground = TutorialBackground;
        if (header) header->gameObject().SetActive(false);
        GSetting::StartPlayTime = GameTime::GetTime();
    } else {
        if (BlackBackground) BlackBackground->gameObject().SetActive(true);
        currBackground = BlackBackground;
    }
    StartCoroutine(_LoadLevel(sceneName, 0.5f));
}

// The name is taken by value because the routine lives on after LoadLevel returns, when a
// reference could point at a string that is gone.
engine::Routine UISupport::_LoadLevel(std::string sceneName, float timer) {
    ApplyCurtainAlpha(0);
    if (timer > 0) {
        float t = 0;
        while (t < 1) {
            // With a timer of 0.5 and frames of 1/60 s, t grows by about 0.033 a frame, so the
            // fade takes about 30 frames. The last step can pass 1, hence the cap below.
            t += engine::Time::deltaTime() / timer;
            ApplyCurtainAlpha(std::min(t, 1.0f));
            co_await engine::NextFrame{};
        }
    }
    // Also covers a timer of 0, where the loop is skipped.
    ApplyCurtainAlpha(1);
    if (sceneName == SCENE_GAME)
        CheckResource();
    else
        engine::World::Current().LoadScene(sceneName);
}

// Puts the bar in its starting state and then asks for the song data. These resets come before
// PrepareData so that they can't overwrite anything that call reports at once. Without a
// downloader the game scene loads straight away.
void UISupport::CheckResource() {
    engine::Log("CheckResource");
    isLoadingResource = true;
    if (LbDownloading) LbDownloading->SetActive(true);
    if (LbLoading) LbLoading->SetActive(false);
    SetFillAmount(0);
    if (FileDownloader::Instance) {
        FileDownloader::Instance->PrepareData();
    } else {
        engine::Log("CheckResource: no song downloader, loading at once");
        LoadResourceDone();
    }
}

void UISupport::LoadResourceDone() {
    engine::Log("LoadResourceDone");
    // Cleared first, so that Update no longer replaces the full bar set below with the
    // downloader's progress.
    isLoadingResource = false;
    if (LbDownloading) LbDownloading->SetActive(false);
    if (LbLoading) LbLoading->SetActive(true);
    SetFillAmount(1);
    // The curtain stays up over the load; LoadLevelDone is what fades it out.
    engine::World::Current().LoadScene(SCENE_GAME);
}

void UISupport::LoadLevelDone() {
    if (!currBackground) return;  // the plain launch load: no curtain was ever up
    StartCoroutine(_LoadLevelDone(0.5f));
}

// The reverse of _LoadLevel: starts from full cover, and hides the curtain object only after its
// alpha reaches 0. currBackground stays set afterwards, which is why BackKey also asks whether the
// curtain is active.
engine::Routine UISupport::_LoadLevelDone(float timer) {
    ApplyCurtainAlpha(1);
    if (timer > 0) {
        float t = 0;
        while (t < 1) {
            t += engine::Time::deltaTime() / timer;
            ApplyCurtainAlpha(std::max(1 - t, 0.0f));
            co_await engine::NextFrame{};
        }
    }
    ApplyCurtainAlpha(0);
    if (currBackground) currBackground->gameObject().SetActive(false);
}

void UISupport::ApplyCurtainAlpha(float alpha) {
    // The first test keeps two empty references from counting as a match; with no curtain chosen,
    // the black one gets the alpha.
    if (currBackground && currBackground == TutorialBackground) {
        SetTutorialAlpha(alpha);
        return;
    }
    if (BlackBackground) BlackBackground->color.a = alpha;
    if (LoadingText) LoadingText->color.a = alpha;
}

// Writes the alpha instead of scaling it, so the template's own alphas, such as the hands' 0.9,
// are replaced by the curtain's.
void UISupport::SetTutorialAlpha(float alpha) {
    for (auto& t : tutorialLbs)
        if (t) t->color.a = alpha;
    for (auto& h : handSprs)
        if (h) h->color.a = alpha;
    // The bar keeps its own colours so it stays visible on the curtain; only the alpha follows.
    for (Image* i : {TutorialBackground.get(), LoadingBg.get(), LoadingFill.get(), LoadingPin.get()})
        if (i) i->color.a = alpha;
}

void UISupport::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (LoadingFill) LoadingFill->fillAmount = amount;
    // The pin travels 710 units: 0 puts it at -355, 0.5 at 0 and 1 at 355.
    if (LoadingPin) LoadingPin->transform().SetLocalPosition({amount * 710 - 355, 0, 0});
}

void UISupport::BackKey() {
    // The curtain is up while a scene changes: a press would act on a screen that is leaving
    // (or open a dialog that would outlive it).
    if (currBackground && currBackground->gameObject().activeInHierarchy()) return;
    if (GameController* game = GameController::Instance.get()) {
        // The continue and end screens leave the back key without effect.
        if (ContinuePlay::instance || (EndGame::Instance && EndGame::Instance->isShown())) return;
        if (game->isPlaying && !isPausePopupShow) {
            isNeedGameResume = true;
            // Read before the music is stopped; Resume goes back to this position.
            musicTimer = RunMusic::Current().GetPosition();
            RunMusic::Current().SmoothStop(0.3f);
            // Clearing this keeps a second press from pausing again and overwriting musicTimer.
            // Until isPausePopupShow is set, such a press does nothing.
            game->isPlaying = false;
            if (InfiniteRun::Instance) InfiniteRun::Instance->StopRun();
            StartCoroutine(_ShowPopup(POPUP_PAUSE, 0));
        } else if (isPausePopupShow) {
            isPausePopupShow = false;
            if (PauseGame::instance) PauseGame::instance->BtnResume_Click();
        }
        // During a run the home screen's steps below are never reached.
        return;
    }
    if (engine::World::Current().activeSceneName() != SCENE_HOME) return;
    bool acted = HomeController::BackSteps();
    // The sale window closes like the other home windows; the quit dialog waits for a later press.
    if (SaleShop::Instance && SaleShop::Instance->isOpen()) {
        SaleShop::Instance->CloseSale();
        acted = true;
    }
    // Checked after BackSteps and the sale window, so one press can close this shop as well as act
    // there.
    if (PremiumShop::Instance && PremiumShop::Instance->isOpen()) {
        PremiumShop::Instance->BtnCloseSub_Click();
        return;
    }
    // Only a press that closed nothing opens the dialog.
    if (!acted) StartCoroutine(_ShowPopup(POPUP_PAUSE, 0));
}

void UISupport::Resume() {
    if (!GameController::Instance) return;
    // The position is restored before Play, so the run takes up again where BackKey stopped the
    // music.
    RunMusic::Current().SetPosition(musicTimer, true);
    GameController::Instance->Play();
}
