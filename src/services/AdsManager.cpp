/*
 * Runs rewarded videos, interstitials and banners through one adapter, adn, which Init and
 * ChangeAdn take from mainAdn. A rewarded request records its reason and pauses the play timer;
 * the adapter answers through the event methods, which let the timer run again and, when the video
 * was earned, grant the recorded reason. Interstitials are held back by a time limit and a game
 * counter, both restarted by SetNextAdsTime.
 */
#include "services/AdsManager.h"

#include "data/FirstCopy.h"
#include "data/GSetting.h"
#include "data/GameTime.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/AdAdmob.h"
#include "services/AdIronSource.h"
#include "services/AnalyticHelper.h"

engine::Ref<AdsManager> AdsManager::instance;

namespace {

constexpr float kRetryWaitSeconds = 3;

bool AdsOn() {
    return PlayerData::Instance && PlayerData::Instance->IsAdsOn;
}

bool Vip() {
    return PlayerData::Instance && PlayerData::Instance->IsVIP;
}

void ShowNotice(const std::string& text) {
    links::Call(AdsLinks::slots().showNotice, "AdsLinks.showNotice", text);
}

void ShowOverlay(bool shown) {
    links::Call(AdsLinks::slots().showOverlay, "AdsLinks.showOverlay", shown);
}

}  // namespace

AdsManager& AdsManager::Create() {
    auto& go = engine::GameObject::Create("AdsManager");
    auto& ads = go.AddComponent<AdsManager>();
    const AdUnitIds ids = AdUnitIds::LoadBuiltIn();
    auto& admob = engine::GameObject::Create("AdAdmob", &go.transform()).AddComponent<AdAdmob>();
    admob.unitIds = ids;
    auto& ironSource =
        engine::GameObject::Create("AdIronSource", &go.transform()).AddComponent<AdIronSource>();
    ironSource.appKey = ids.ironSourceAppKey;
    // Only the link is made here; adn is filled by Init.
    ads.mainAdn = &admob;
    return ads;
}

void AdsManager::Awake() {
    KeepFirstCopy(*this, instance);
}

void AdsManager::OnApplicationPause(bool paused) {
    if (adn) adn->appPause(paused);
}

void AdsManager::Init() {
    adn = mainAdn;
    if (!adn) {
        engine::Log("AdsManager.Init: no network adapter linked");
        return;
    }
    adn->init();
    StartCoroutine(PrepareVideo(0, true));
}

void AdsManager::PrepareAds() {
    StartCoroutine(PrepareVideo(0, true));
}

void AdsManager::ShowRewardAds(VIDEOREWARD type, engine::Transform* src, bool wait, const ShopItem* item) {
    // Recorded before the switch test, so that a video-priced row still pays with ads off.
    if (item) currItem = *item;
    if (!GSetting::IsActiveAds) {
        Reward(type);
        return;
    }
    AnalyticHelper::VideoAds(Click_Show::request, type);
    videoReward = type;
    // Each way out lets the timer run again: the reward, closing, a failed showing, giving up or
    // the retry. During the wait it stays paused.
    GameTime::PauseTimer();
    rewardType = type;
    source = src;
    if (adn && adn->isAdVideoAvailable()) {
        adn->showAdVideo();
        return;
    }
    // The load starts before the wait, so the retry has a chance of finding a video.
    if (adn) adn->cacheAdVideo();
    if (wait) {
        ShowOverlay(true);
        // A newer request replaces the pending one: one retry at a time.
        if (waitRoutine_) StopCoroutine(waitRoutine_);
        waitRoutine_ = StartCoroutine(WatingRewardedVideo());
        return;
    }
    GiveUp(LocalizationManager::GetString("REWARD_VIDEO_UNAVAILABLE"));
}

engine::Routine AdsManager::WatingRewardedVideo() {
    co_await engine::WaitForSeconds(kRetryWaitSeconds);
    waitRoutine_ = {};
    ShowOverlay(false);
    // ShowRewardAds pauses the timer again, so it is continued first. The retry passes wait as
    // false, so a second miss ends in the notice, and no item, which leaves currItem as recorded.
    GameTime::ContinueTimer();
    ShowRewardAds(rewardType, source.get(), false, nullptr);
}

void AdsManager::GiveUp(const std::string& notice) {
    GameTime::ContinueTimer();
    ShowNotice(notice);
}

void AdsManager::RewardedVideoAdRewardedEvent() {
    AnalyticHelper::VideoAds(Click_Show::finish, rewardType);
    GameTime::ContinueTimer();
    // Earning a reward also puts off the next interstitial and clears the game count.
    SetNextAdsTime(2);
    Reward(rewardType);
}

void AdsManager::RewardedVideoAdClosedEvent() {
    // Closed with or without a reward: either way the video is over.
    GameTime::ContinueTimer();
    if (adn) adn->cacheAdVideo();
}

void AdsManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
    GiveUp("VideoError: " + error);
}

void AdsManager::RewardedVideoClickedEvent() {
    AnalyticHelper::VideoAds(Click_Show::click, rewardType);
}

void AdsManager::InterstitialAdClickedEvent() {
    AnalyticHelper::FullAds(Click_Show::click);
}

void AdsManager::InterstitialAdClosedEvent() {
    SetNextAdsTime(1);
    StartCoroutine(PrepareVideo(0, false));
}

void AdsManager::RewardedVideoAdSkipped() {
    ShowNotice(LocalizationManager::GetString("REWARD_VIDEO_SKIP"));
    if (adn) adn->cacheAdVideo();
}

// The delay and the interstitial load apply only with ads on. The rewarded load ignores that
// switch, so players without ads can still watch for a reward; it is skipped when a video is
// already loaded.
engine::Routine AdsManager::PrepareVideo(float delay, bool isFirstLoad) {
    if (AdsOn()) {
        if (delay > 0) co_await engine::WaitForSeconds(delay);
        if (adn) adn->cacheInterstitialVideo();
    }
    if (isFirstLoad && adn && !adn->isAdVideoAvailable()) adn->cacheAdVideo();
}

void AdsManager::RequestInterstitialVideo() {
    if (!GSetting::IsActiveAds || Vip()) return;
    engine::Log("RequestInterstitialVideo");
    if (!AdsOn()) return;
    ++nextGameCount;
    // Either cap is enough. With a maximum of 3 games, two requests before nextAdsTime show
    // nothing and the third does. The count is not cleared here but in SetNextAdsTime, so when no
    // interstitial was loaded the next run's request tries again.
    if (engine::Time::time() > nextAdsTime ||
        nextGameCount >= RemoteCfg::GetInt(RemoteKey::Ad_MaxGamesBetweenFS)) {
        engine::Log("ShowInterstitialVideo");
        ShowInterstitialVideo(VIDEOREWARD::SKIPABLE_ENDGAME);
    }
}

void AdsManager::ShowInterstitialVideo(VIDEOREWARD type) {
    engine::Log("ShowInterstitialVideo");
    AnalyticHelper::FullAds(Click_Show::request);
    interstitialType = type;
    isFirst = false;
    if (adn && adn->isInterstitialVideoAvailable()) {
        AnalyticHelper::FullAds(Click_Show::show);
        adn->showInterstitialVideo();
        return;
    }
    // Nothing shows this time; the load serves a later request.
    StartCoroutine(PrepareVideo(0, false));
}

void AdsManager::SetNextAdsTime(int opt) {
    nextGameCount = 0;
    const RemoteKey key = opt == 0   ? RemoteKey::Ad_DelayBeforeFirstFS
                          : opt == 1 ? RemoteKey::Ad_DelayBetweenFS
                                     : RemoteKey::Ad_DelayBetweenRVAndFS;
    // At game time 100 with a setting of 30, requests up to 130 must rely on the game count.
    nextAdsTime = engine::Time::time() + static_cast<float>(RemoteCfg::GetInt(key));
}

// Includes the adapter test, so the banner methods use adn unchecked after it.
bool AdsManager::BannersAllowed() const {
    return AdsOn() && allowBanner && adn;
}

void AdsManager::LoadBanner() {
    if (BannersAllowed()) adn->loadBanner();
}

void AdsManager::ShowBanner() {
    if (BannersAllowed() && adn->bannerStatus != AdNetwork::BANNER_STATUS::FAILED) adn->showBanner();
}

void AdsManager::HideBanner() {
    if (BannersAllowed() && adn->bannerStatus != AdNetwork::BANNER_STATUS::FAILED) adn->hideBanner();
}

AdNetwork::BANNER_STATUS AdsManager::GetBannerStatus() const {
    // Banners that are not allowed look the same to the caller as a failed load.
    if (!BannersAllowed()) return AdNetwork::BANNER_STATUS::FAILED;
    return adn->bannerStatus;
}

void AdsManager::ChangeAdn() {
    adn = mainAdn;
    if (!adn) return;
    adn->init();
    StartCoroutine(PrepareBanner());
}

engine::Routine AdsManager::PrepareBanner() {
    co_await engine::WaitForSeconds(1);
    // LoadBanner tests the conditions again, as they may have changed during the wait.
    LoadBanner();
}
