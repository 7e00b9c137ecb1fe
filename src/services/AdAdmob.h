#pragma once
// The adapter of the video network linked in the loading scene: drives the ad SDK (here its
// stand-in, engine/sdk/Ads.h) and turns the SDK's events into AdsManager callbacks. The SDK may
// raise events on any thread; every handler runs on the main thread, one frame later at most,
// in the order the events were raised, and only while this adapter lives.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/Ads.h"
#include "services/AdNetwork.h"

// Unit ids of the publisher's account per platform and format; a setting ("ads.settings"),
// not code. Several ids of one format are drawn from at random, one per load.
struct AdUnitIds {
    enum class Platform { Android, IOS, Other };
    std::vector<std::string> androidBanner, androidInterstitial, androidRewarded;
    std::string iosBanner, iosInterstitial, iosRewarded;
    std::string ironSourceAppKey;

    // "key=value" lines: android_banner, android_interstitial, android_rewarded (ids joined by
    // ','), ios_banner, ios_interstitial, ios_rewarded, ironsource_app_key; '#' comments.
    // Nothing (and why) on an unknown key or a line without '='.
    static std::optional<AdUnitIds> Parse(const std::string& text, std::string* error = nullptr);
    // The built-in settings file; empty ids (logged) when it cannot be read.
    static AdUnitIds LoadBuiltIn();
};

class AdAdmob : public AdNetwork {
public:
    enum class AdType { BannerAd = 0, InterstitialAd = 1, RewardedAd = 2 };

    bool _listenerAttached = false;
    static inline std::vector<std::string> segments;
    std::shared_ptr<engine::sdk::BannerView> bannerAd;
    std::shared_ptr<engine::sdk::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::sdk::RewardedAd> rewardedAd;

    // This machine counts as "any other" platform: every unit id is empty, which the stand-in
    // accepts.
    AdUnitIds::Platform platform = AdUnitIds::Platform::Other;
    AdUnitIds unitIds;

    void init() override;
    bool isAdVideoAvailable() override;
    void cacheAdVideo() override;
    void showAdVideo() override;
    bool isInterstitialVideoAvailable() override;
    void cacheInterstitialVideo() override;
    void showInterstitialVideo() override;
    void loadBanner() override;
    void showBanner() override;
    void hideBanner() override;
    void appPause(bool /*pauseStatus*/) override {}

    void LoadAdmobBanner();
    void LoadAdmobInterstitialAd();
    void LoadAdmobRewardAd();
    // One entry of ids, drawn uniformly (engine::Random); empty for an empty list.
    static std::string GetAdMobID(const std::vector<std::string>& ids);
    std::string GetAdMobIDs(AdType adType) const;

    // Event handlers, on the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const std::string& type, double amount);
    void HandleRewardedAdClosed();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnBannerAdLoaded();
    void HandleOnBannerAdFailedToLoad(const std::string& message);
    void HandleOnBannerAdOpened();
    void HandleOnBannerAdClosed();

protected:
    void Awake() override;

private:
    // Made on first use (a load before Awake gets one too).
    const std::shared_ptr<engine::Ref<AdAdmob>>& Self();
    // The handle the SDK's event closures keep: made here on the main thread, read there only.
    std::shared_ptr<engine::Ref<AdAdmob>> self_;
};
