#pragma once
// The advertisement service. Screens ask it for a rewarded video with a VIDEOREWARD reason;
// when the network says the viewer earned it, Reward calls back into the screen that asked.
// The results screen asks for an interstitial at the end of a run, shown only when a time or
// game-count cap allows. With the scene's ads switch (GSetting::IsActiveAds) off every reward
// is granted at once and no interstitial shows.
//
// The screens and the interface service sit above this service: it reaches them through
// AdsLinks, filled by the composition root. Each screen answers "is it still there" before its
// reward is delivered, so a reward for a screen that is gone is logged and dropped.
//
//   if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::CONTINUE);

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Links.h"
#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "services/AdNetwork.h"
#include "services/ServiceEnums.h"

// What the rewards and the waiting call above this service. `present` answers whether the
// screen (its Instance slot set and its object alive) is there now.
struct AdsLinks {
    struct Screen {
        std::function<bool()> present;
    };
    // ShopManager: UNLOCK_BALL, UNLOCK_ROAD
    Screen shop;
    std::function<void()> onBallUnlockAdsDone, onRoadUnlockAdsDone;
    // ChallengeUI: UNLOCK_SONG while it waits for an unlock, X2_CHALLENGE
    Screen challenge;
    std::function<bool()> challengeWaitsForUnlock;  // showing and isWaitAdsUnlock
    std::function<void()> onChallengeUnlockLevelDone, onChallengeDoubleRewardsDone;
    // ContinuePlay: CONTINUE
    Screen continuePlay;
    std::function<void()> onContinueAdsDone;
    // DailyReward: X2_DIAMOND
    Screen dailyReward;
    std::function<void()> onDailyRewardAdsDone;
    // EndGame: TRYPLAY_REPLAY, NEW_SONG_UNLOCK
    Screen endGame;
    std::function<void()> onTryPlayReplayAdsDone, onNewSongUnlockAdsDone;
    // MisteryBoxReward: MISTERY_OPEN, MISTERY_X2 (each first raises isRewardMisteryBoxAds)
    Screen misteryBox;
    std::function<void()> setRewardMisteryBoxAds, onMisteryOpenAdsDone, onMisteryX2AdsDone;
    // NoteEventUI: X2_NOTE_EVENT
    Screen noteEvent;
    std::function<void()> onNoteEventAdsDone;
    // HomeController: the song unlocked by UNLOCK_SONG is listed again and played
    Screen home;
    std::function<void(bool isFirst)> homeLoadSong;
    std::function<void(const std::string& path, bool isWasteLive)> homePlaySong;
    // TRYPLAY: the device file browser's rows go back to their pool before the game scene
    std::function<void()> recycleFileObjects;
    // The interface service: notices, the overlay while a video is awaited, a shop row paid
    // by video (BUY_ITEM) and the scene change (TRYPLAY).
    std::function<void(const std::string& text)> showNotice;
    std::function<void(bool shown)> showOverlay;
    std::function<void(const ShopItem& item)> payFinish;
    std::function<void()> loadGameScene;

    void CheckLinks(links::LinkCheck& check) const;
    static AdsLinks& slots();
};

class AdsManager : public engine::Component {
public:
    static engine::Ref<AdsManager> instance;

    VIDEOREWARD rewardType = VIDEOREWARD::SKIPABLE;  // the pending rewarded request
    VIDEOREWARD interstitialType = VIDEOREWARD::SKIPABLE_ENDGAME;
    engine::Ref<engine::Transform> source;  // scene object of the pending request
    float nextAdsTime = 0;                  // game time after which an interstitial may show
    int nextGameCount = 0;                  // end-of-run requests since the last reset
    bool isFirst = true;
    engine::Ref<AdNetwork> adn;      // the adapter in use
    engine::Ref<AdNetwork> mainAdn;  // the adapter linked by the loading scene
    engine::Ref<AdNetwork> secondaryAdn;
    std::vector<std::string> secondaryCountries;
    bool allowBanner = true;
    bool isPlayAfterWake = false;
    bool isDone = false;
    std::optional<ShopItem> currItem;  // the shop row of the last BUY_ITEM request

    // Kept here for the screens: the reason of the video now requested, and the song a
    // song-list unlock video unlocks (set by the song item before it asks).
    VIDEOREWARD videoReward = VIDEOREWARD::SKIPABLE;
    std::string videoUnlockLevel;

    // The service object "AdsManager" with its two adapters as children; the video network's
    // adapter (unit ids from the ad settings) is the linked one.
    static AdsManager& Create();

    // Start-up: adn = mainAdn, adn->init(), then the first loads.
    void Init();
    void PrepareAds();

    // The rewarded flow. Without a loaded video a load starts; with wait the input blocker
    // shows and the request is tried once more after 3 s, else the "unavailable" notice.
    // item: the shop row a BUY_ITEM video pays for.
    void ShowRewardAds(VIDEOREWARD type, engine::Transform* src = nullptr, bool wait = true,
                       const ShopItem* item = nullptr);
    // Grants one reward to the screen that asked; logs the reason's name first.
    void Reward(VIDEOREWARD reward);

    // End of a run (results screen): shows an interstitial when a cap allows.
    void RequestInterstitialVideo();
    void ShowInterstitialVideo(VIDEOREWARD type);
    // 0: delay before the first, 1: between interstitials, other: after a rewarded video.
    void SetNextAdsTime(int opt);

    // Network callbacks, delivered by the adapter on the main thread.
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void RewardedVideoClickedEvent();
    void RewardedVideoAdEndedEvent() {}
    void InterstitialAdReadyEvent() {}
    void InterstitialAdLoadFailedEvent(const std::string& /*error*/) {}
    void InterstitialAdClickedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdSkipped();

    // Banners (nothing shows one).
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    AdNetwork::BANNER_STATUS GetBannerStatus() const;
    void ChangeAdn();
    void ToggleGameActivities(bool /*isPause*/) {}

    // True while a rewarded request waits for its retry.
    bool waitingForVideo() const { return static_cast<bool>(waitRoutine_); }

protected:
    // The first copy becomes instance and survives scene loads; a later copy destroys its
    // object.
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine WatingRewardedVideo();
    engine::Routine PrepareVideo(float delay, bool isFirstLoad);
    engine::Routine PrepareBanner();
    // The play-time clock runs again and the notice shows: the request is over.
    void GiveUp(const std::string& notice);
    bool BannersAllowed() const;

    // Reward rows.
    void RewardUnlockSong();
    void RewardTryPlay();

    engine::RoutineHandle waitRoutine_;
};
