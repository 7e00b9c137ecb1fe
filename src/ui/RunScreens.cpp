/*
 * Joins the results, revive and pause screens to the run and brings a finished video back to the
 * screen that asked for it. Connect registers the templates before any window is built from them.
 * ShowRewardAds passes the request to the video service, or goes straight to Reward when there is
 * none. Reward finds its target through the screens' static instances, so a screen destroyed in
 * the meantime gets nothing.
 */
#include "ui/RunScreens.h"

#include <functional>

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
#include "ui/UISupport.h"

using engine::GameObject;
using engine::Log;

namespace {
// The results sit above the in-run interface and below the service's popups.
constexpr int kResultsSortingOrder = 50;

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
    // Must stay first: BuildResultsWindow looks up the results template by its path.
    RegisterPrefabs();
    BuildResultsWindow();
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
        // Both box rewards go to one handler, which gets the type to tell them apart.
        case VIDEOREWARD::MISTERY_OPEN:
        case VIDEOREWARD::MISTERY_X2:
            if (MisteryBoxReward::Reward(type)) return true;
            break;
        default:
            break;
    }
    // Reached by every break: an unknown type, or a screen that is not there. CONTINUE with an
    // empty ContinuePlay::instance ends here and returns false.
    Log("Reward " + std::to_string(static_cast<int>(type)) + ": its screen is gone");
    return false;
}

void RunScreens::ShowRewardAds(VIDEOREWARD type) {
    if (AdsManager::instance) {
        AdsManager::instance->ShowRewardAds(type);
        return;
    }
    Log("ShowRewardAds: no video service, granted at once");
    Reward(type);
}

void RunScreens::RequestInterstitial() {
    if (AdsManager::instance)
        AdsManager::instance->RequestInterstitialVideo();
    else
        Log("RequestInterstitialVideo: no video service");
}
