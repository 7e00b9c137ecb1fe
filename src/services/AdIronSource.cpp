/*
 * Passes the network's interstitial and rewarded-video events on to the current AdsManager and
 * drops them when there is none; segments are only logged.
 */
#include "services/AdIronSource.h"

#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"

void AdIronSource::OnSegmentReceived(const std::string& segment) {
    engine::Log("Received segment: " + segment);
}

void AdIronSource::InterstitialAdClickedEvent() {
    if (AdsManager::instance) AdsManager::instance->InterstitialAdClickedEvent();
}

void AdIronSource::InterstitialAdClosedEvent() {
    if (AdsManager::instance) AdsManager::instance->InterstitialAdClosedEvent();
}

void AdIronSource::RewardedVideoAdClosedEvent() {
    if (AdsManager::instance) AdsManager::instance->RewardedVideoAdClosedEvent();
}

// The description ends up on screen: the service shows it as a notice, so "no fill" reads
// "VideoError: no fill".
void AdIronSource::RewardedVideoAdShowFailedEvent(const std::string& description) {
    if (AdsManager::instance) AdsManager::instance->RewardedVideoAdShowFailedEvent(description);
}

void AdIronSource::RewardedVideoAdClickedEvent() {
    if (AdsManager::instance) AdsManager::instance->RewardedVideoClickedEvent();
}

// Reported straight to analytics, since AdsManager has no callback for banner clicks.
void AdIronSource::BannerAdClickedEvent() {
    AnalyticHelper::BannerAds(Click_Show::click);
}
