// The services' links: the screens a rewarded video pays, the interface service the videos
// and the waiting use, the promotion dialog's builder and what analytics read of the run.
// Each link looks its screen up when called, so one fill serves every scene.

#include "engine/core/Log.h"
#include "game/Wiring.h"
#include "run/GameController.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/PromoManager.h"
#include "ui/ChallengeUI.h"
#include "ui/ContinuePlay.h"
#include "ui/DailyReward.h"
#include "ui/EndGame.h"
#include "ui/FileSelector.h"
#include "ui/HomeController.h"
#include "ui/MisteryBoxReward.h"
#include "ui/NoteEventUI.h"
#include "ui/PromoDialogUI.h"
#include "ui/ShopManager.h"
#include "ui/UISupport.h"

namespace {

// Each reward target gets a test for its presence and one or more payout links. The payouts test
// the instance again for themselves, so one that arrives after its screen has gone is dropped
// without a log line.
void ConnectAdsScreens(AdsLinks& ads) {
    // The shop counts as present as soon as its instance exists, while the challenge, daily reward
    // and mystery box windows must also be open.
    ads.shop.present = [] { return static_cast<bool>(ShopManager::Instance); };
    ads.onBallUnlockAdsDone = [] {
        if (ShopManager::Instance) ShopManager::Instance->OnBallUnlockAdsDone();
    };
    ads.onRoadUnlockAdsDone = [] {
        if (ShopManager::Instance) ShopManager::Instance->OnRoadUnlockAdsDone();
    };

    ads.challenge.present = [] { return ChallengeUI::Instance && ChallengeUI::Instance->isOpen(); };
    // All three conditions must hold, so a waiting flag left set on a closed window still answers
    // false.
    ads.challengeWaitsForUnlock = [] {
        return ChallengeUI::Instance && ChallengeUI::Instance->isOpen() &&
               ChallengeUI::Instance->isWaitAdsUnlock;
    };
    // Only the instance is tested here, not isOpen, so the unlock still lands if the window was
    // closed in the meantime.
    ads.onChallengeUnlockLevelDone = [] {
        if (ChallengeUI::Instance) ChallengeUI::Instance->OnUnlockLevelDone();
    };
    ads.onChallengeDoubleRewardsDone = [] {
        if (ChallengeUI::Instance) ChallengeUI::Instance->OnDoubleRewardsAdsDone();
    };

    // The instance alone is the test, as for the shop, the results window and the note event.
    ads.continuePlay.present = [] { return static_cast<bool>(ContinuePlay::instance); };
    ads.onContinueAdsDone = [] {
        if (ContinuePlay::instance) ContinuePlay::instance->OnAdsDone();
    };

    ads.dailyReward.present = [] { return DailyReward::Instance && DailyReward::Instance->isOpen(); };
    ads.onDailyRewardAdsDone = [] {
        if (DailyReward::Instance) DailyReward::Instance->OnRewardAdsDone();
    };

    ads.endGame.present = [] { return static_cast<bool>(EndGame::Instance); };
    ads.onTryPlayReplayAdsDone = [] {
        if (EndGame::Instance) EndGame::Instance->OnTryPlayReplayAdsDone();
    };
    ads.onNewSongUnlockAdsDone = [] {
        if (EndGame::Instance) EndGame::Instance->OnNewSongUnlockAdsDone();
    };

    ads.misteryBox.present = [] {
        return MisteryBoxReward::Instance && MisteryBoxReward::Instance->isOpen();
    };
    // This link only raises a flag on the window; the two after it run its methods.
    ads.setRewardMisteryBoxAds = [] {
        if (MisteryBoxReward::Instance) MisteryBoxReward::Instance->isRewardMisteryBoxAds = true;
    };
    ads.onMisteryOpenAdsDone = [] {
        if (MisteryBoxReward::Instance) MisteryBoxReward::Instance->OnMisteryOpenAdsDone();
    };
    ads.onMisteryX2AdsDone = [] {
        if (MisteryBoxReward::Instance) MisteryBoxReward::Instance->OnMisteryX2AdsDone();
    };

    ads.noteEvent.present = [] { return static_cast<bool>(NoteEventUI::instance); };
    ads.onNoteEventAdsDone = [] {
        if (NoteEventUI::instance) NoteEventUI::instance->OnAdsDone();
    };

    ads.home.present = [] { return HomeController::Present(); };
    ads.homeLoadSong = [](bool isFirst) {
        if (HomeController::Instance) HomeController::Instance->LoadSong(isFirst);
    };
    // Both arguments go through unchanged; with no home screen the request to play is dropped.
    ads.homePlaySong = [](const std::string& path, bool isWasteLive) {
        if (HomeController::Instance) HomeController::Instance->PlaySong(path, isWasteLive);
    };
    // ReturnRows is static, so this link has no instance to look up.
    ads.recycleFileObjects = [] { FileSelector::ReturnRows(); };
}

// Without the interface service, a notice, a bought item or a scene change that cannot be
// delivered leaves a line in the log. The overlay link alone returns silently.
void ConnectAdsInterface(AdsLinks& ads) {
    ads.showNotice = [](const std::string& text) {
        if (UISupport::Instance)
            UISupport::Instance->ShowNoticeMessage(text);
        else
            engine::Log("Notice (no interface service): " + text);
    };
    // One slot serves both directions: true shows the overlay and false hides it.
    ads.showOverlay = [](bool shown) {
        if (!UISupport::Instance) return;
        if (shown)
            UISupport::Instance->ShowOverlay();
        else
            UISupport::Instance->HideOverlay();
    };
    // The grant happens entirely in OnPayFinish, so without the service the item is not granted
    // and the log line is the only result.
    ads.payFinish = [](const ShopItem& item) {
        if (UISupport::Instance)
            UISupport::Instance->OnPayFinish(item);
        else
            engine::Log("Reward BUY_ITEM: no interface service, nothing granted");
    };
    ads.loadGameScene = [] {
        if (UISupport::Instance)
            UISupport::Instance->LoadLevel(UISupport::SCENE_GAME);
        else
            engine::Log("Reward TRYPLAY: no interface service to change scene");
    };
}

}  // namespace

void ConnectServiceLinks() {
    // This must stay a reference: the helpers write into the shared slots, and filling a copy
    // would leave the real ones empty.
    AdsLinks& ads = AdsLinks::slots();
    ConnectAdsScreens(ads);
    ConnectAdsInterface(ads);
    AnalyticsLinks::slots().runShowing = [] { return static_cast<bool>(GameController::Instance); };
    // The return type is spelt out so that the address of the built dialog converts to the view
    // pointer the caller expects. Build returns a reference, so the link does not answer null.
    PromoLinks::slots().buildDialog = [](engine::GameObject& parent) -> PromoDialogView* {
        return &PromoDialogUI::Build(parent);
    };
}

// Covers the same three slot objects that are filled above; a fourth would need a line in both
// functions.
void CheckServiceLinks(links::LinkCheck& check) {
    AdsLinks::slots().CheckLinks(check);
    AnalyticsLinks::slots().CheckLinks(check);
    PromoLinks::slots().CheckLinks(check);
}
