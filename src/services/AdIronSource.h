#pragma once
// An adapter named after a second network that this build does not carry: nothing loads, so
// every video request ends, after its retry, in the "unavailable" notice. Its handlers forward
// as a live adapter would, but nothing registers them.

#include <string>
#include <vector>

#include "services/AdNetwork.h"

class AdIronSource : public AdNetwork {
public:
    std::string appKey;  // from the ad settings; read by nothing
    bool _listenerAttached = false;
    static inline std::vector<std::string> segments;

    bool isAdVideoAvailable() override { return false; }
    bool isInterstitialVideoAvailable() override { return false; }

    void OnSegmentReceived(const std::string& segment);
    void InterstitialAdClickedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& description);
    void RewardedVideoAdClickedEvent();
    void BannerAdLoadedEvent() { bannerStatus = BANNER_STATUS::LOADED; }
    void BannerAdLoadFailedEvent() { bannerStatus = BANNER_STATUS::FAILED; }
    void BannerAdClickedEvent();
};
