#include "ui/RunScreens.h"

#include <functional>

#include "data/LinkSlots.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/RunLinks.h"
#include "services/AdsManager.h"
#include "ui/ChallengeUI.h"
#include "ui/ContinuePlay.h"
#include "ui/EndGame.h"
#include "ui/MisteryBoxReward.h"
#include "ui/PauseGame.h"
#include "ui/PremiumShop.h"
#include "ui/UIBuild.h"
#include "ui/UILinks.h"
#include "ui/UISupport.h"

using engine::GameObject;
using engine::Log;

namespace {
// The results sit above the in-run interface and below the service's popups.
constexpr int kResultsSortingOrder = 50;

void FillBackKeySlots() {
    UILinks& ui = UILinks::slots();
    using Check = std::function<bool()>;
    using Action = std::function<void()>;
    FillEmpty(ui.gameShown, Check([] { return static_cast<bool>(GameController::Instance); }));
    FillEmpty(ui.reviveOrResultsShown, Check([] {
                  return static_cast<bool>(ContinuePlay::instance) ||
                         (EndGame::Instance && EndGame::Instance->isShown());
              }));
    FillEmpty(ui.isPlaying,
              Check([] { return GameController::Instance && GameController::Instance->isPlaying; }));
    FillEmpty(ui.pauseRun, Action([] {
                  if (GameController::Instance) GameController::Instance->isPlaying = false;
                  if (InfiniteRun::Instance) InfiniteRun::Instance->StopRun();
              }));
    FillEmpty(ui.musicTime, std::function<float()>([] { return RunMusic::Current().GetPosition(); }));
    FillEmpty(ui.musicStop,
              std::function<void(float)>([](float seconds) { RunMusic::Current().SmoothStop(seconds); }));
    FillEmpty(ui.resumeRun, std::function<void(float)>([](float time) {
                  RunMusic::Current().SetPosition(time, true);
                  if (GameController::Instance) GameController::Instance->Play();
              }));
    FillEmpty(ui.pauseResumeClick, Action([] {
                  if (PauseGame::instance) PauseGame::instance->BtnResume_Click();
              }));
    FillEmpty(ui.reviveNoticeClosed, Action([] {
                  if (ContinuePlay::instance) ContinuePlay::instance->OnVideoNoticeClosed();
              }));
}

// The video service's rewards for these screens, each delivered only while its screen is there.
void FillAdsSlots() {
    AdsLinks& ads = AdsLinks::slots();
    using Check = std::function<bool()>;
    using Action = std::function<void()>;
    FillEmpty(ads.continuePlay.present, Check([] { return static_cast<bool>(ContinuePlay::instance); }));
    FillEmpty(ads.onContinueAdsDone, Action([] {
                  if (ContinuePlay::instance) ContinuePlay::instance->OnAdsDone();
              }));
    FillEmpty(ads.endGame.present, Check([] { return static_cast<bool>(EndGame::Instance); }));
    FillEmpty(ads.onTryPlayReplayAdsDone, Action([] {
                  if (EndGame::Instance) EndGame::Instance->OnTryPlayReplayAdsDone();
              }));
    FillEmpty(ads.onNewSongUnlockAdsDone, Action([] {
                  if (EndGame::Instance) EndGame::Instance->OnNewSongUnlockAdsDone();
              }));
}

void BuildResultsWindow() {
    UIBuild::OnOwnCanvas(EndGame::kPrefabPath, "EndGameCanvas", kResultsSortingOrder);
}
}  // namespace

void RunScreens::RegisterPrefabs() {
    EndGame::RegisterPrefab();
    ContinuePlay::RegisterPrefab();
    PauseGame::RegisterPrefab();
}

void RunScreens::Connect() {
    RegisterPrefabs();
    BuildResultsWindow();
    FillBackKeySlots();
    FillAdsSlots();
    MisteryBoxReward::Connect();
    ChallengeUI::AddToScene();
    PremiumShop::AddToScene();
}

bool RunScreens::Reward(VIDEOREWARD type) {
    switch (type) {
        case VIDEOREWARD::CONTINUE:
            if (ContinuePlay::instance) {
                ContinuePlay::instance->OnAdsDone();
                return true;
            }
            break;
        case VIDEOREWARD::TRYPLAY_REPLAY:
            if (EndGame::Instance) {
                EndGame::Instance->OnTryPlayReplayAdsDone();
                return true;
            }
            break;
        case VIDEOREWARD::NEW_SONG_UNLOCK:
            if (EndGame::Instance) {
                EndGame::Instance->OnNewSongUnlockAdsDone();
                return true;
            }
            break;
        case VIDEOREWARD::MISTERY_OPEN:
        case VIDEOREWARD::MISTERY_X2:
            if (MisteryBoxReward::Reward(type)) return true;
            break;
        default:
            break;
    }
    Log("Reward " + std::to_string(static_cast<int>(type)) + ": its screen is gone");
    return false;
}
