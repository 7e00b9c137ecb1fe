/*
 * Reads ad unit ids from a settings text and runs banner, interstitial and rewarded ads through
 * the AdMob SDK, holding one ad object per format. Each load builds a new ad, wires its callbacks
 * and then requests it. A callback posts to the main thread, where a handler logs the event and,
 * depending on the event, updates the banner status, tells AdsManager or loads the next ad. The
 * unit ids and platform must be in place before a load, because the id is chosen when the ad is
 * built.
 */
#include "services/AdAdmob.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"

namespace {

using engine::sdk::AdPosition;
using engine::sdk::AdRequest;
using engine::sdk::AdSize;

// The one place where request options would be set; all three loaders use it.
AdRequest GetAdsRequest() {
    return AdRequest{};
}

// Runs handler on the main thread, next frame, if the adapter still lives. Safe from any thread:
// only the shared handle is copied here, the adapter is touched on the main thread.
template <class Handler>
void OnMainThread(const std::shared_ptr<engine::Ref<AdAdmob>>& self, Handler handler) {
    // Without a world there is no queue to post to, so the event is dropped.
    if (!engine::World::Exists()) return;
    engine::World::Current().Post([self, handler = std::move(handler)] {
        if (AdAdmob* adapter = self->get()) handler(*adapter);
    });
}

// Can be null, so each handler checks the result; it is looked up again for each event rather than
// kept.
AdsManager* Service() {
    return AdsManager::instance.get();
}

// Skips empty pieces but does not trim: "a,,b" gives "a" and "b", while "a, b" gives "a" and " b".
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    std::string id;
    while (std::getline(in, id, ','))
        if (!id.empty()) ids.push_back(id);
    return ids;
}

}  // namespace

// Strict reading: one bad line rejects the whole text and returns nothing, with the reason in
// `error` if given. A key that appears twice keeps its last value, and keys that are absent leave
// their ids empty.
std::optional<AdUnitIds> AdUnitIds::Parse(const std::string& text, std::string* error) {
    AdUnitIds ids;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        // Without a '#', find() gives npos and the whole line stays. "ios_banner=x # test" becomes
        // "ios_banner=x" once the trailing space is removed.
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            if (error) *error = "line " + std::to_string(number) + ": no '='";
            return std::nullopt;
        }
        // Splits at the first '=', so a value may contain more of them. Spaces around the sign are
        // kept: "ios_banner = x" has the key "ios_banner " and is rejected as unknown.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "android_banner")
            ids.androidBanner = SplitIds(value);
        else if (key == "android_interstitial")
            ids.androidInterstitial = SplitIds(value);
        else if (key == "android_rewarded")
            ids.androidRewarded = SplitIds(value);
        else if (key == "ios_banner")
            ids.iosBanner = value;
        else if (key == "ios_interstitial")
            ids.iosInterstitial = value;
        else if (key == "ios_rewarded")
            ids.iosRewarded = value;
        else if (key == "ironsource_app_key")
            ids.ironSourceAppKey = value;
        else {
            if (error) *error = "line " + std::to_string(number) + ": unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    return ids;
}

// Does not fail outright: a missing or rejected file is logged and yields empty ids.
AdUnitIds AdUnitIds::LoadBuiltIn() {
    const std::string path = engine::PathCombine(engine::Application::assetsPath(), "ads.settings");
    // Binary mode leaves line ends as they are; Parse() strips the '\r' of Windows line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log("Ad settings missing: " + path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto ids = Parse(text.str(), &why);
    if (!ids) {
        engine::Log("Ad settings " + path + ": " + why);
        return {};
    }
    return *ids;
}

void AdAdmob::Awake() {
    // Creates the handle early, before a load needs it.
    Self();
}

// The callbacks hold this handle instead of a bare pointer, so they can outlive the adapter. A
// copied component needs its own, or its ad events would reach the original.
const std::shared_ptr<engine::Ref<AdAdmob>>& AdAdmob::Self() {
    // A copy made by Instantiate still holds its original's handle.
    if (!self_ || self_->get() != this) self_ = std::make_shared<engine::Ref<AdAdmob>>(this);
    return self_;
}

void AdAdmob::init() {
    if (_listenerAttached) return;
    engine::sdk::MobileAds::Initialize([] {});
    LoadAdmobBanner();
    LoadAdmobInterstitialAd();
    LoadAdmobRewardAd();
}

bool AdAdmob::isAdVideoAvailable() {
    return rewardedAd && rewardedAd->IsLoaded();
}

// Replaces the held ad even if it is ready, so isAdVideoAvailable() answers for the new one, which
// still has to load.
void AdAdmob::cacheAdVideo() {
    LoadAdmobRewardAd();
}

void AdAdmob::showAdVideo() {
    // Does nothing when no ad is ready and does not tell the caller, so ask isAdVideoAvailable()
    // first.
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

bool AdAdmob::isInterstitialVideoAvailable() {
    return interstitialAd && interstitialAd->IsLoaded();
}

void AdAdmob::cacheInterstitialVideo() {
    LoadAdmobInterstitialAd();
}

void AdAdmob::showInterstitialVideo() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdAdmob::loadBanner() {
    // Set before the request, since the handlers later overwrite it with LOADED or FAILED.
    bannerStatus = BANNER_STATUS::LOADING;
    LoadAdmobBanner();
}

void AdAdmob::showBanner() {
    if (bannerAd) bannerAd->Show();
    bannerStatus = BANNER_STATUS::SHOWED;
    AnalyticHelper::BannerAds(Click_Show::show);
}

// Keeps the banner object, so showBanner() can bring it back without a new load.
void AdAdmob::hideBanner() {
    if (bannerAd) bannerAd->Hide();
    bannerStatus = BANNER_STATUS::HIDE;
}

void AdAdmob::LoadAdmobBanner() {
    auto banner = std::make_shared<engine::sdk::BannerView>(GetAdMobIDs(AdType::BannerAd), AdSize::Banner,
                                                            AdPosition::Bottom);
    auto self = Self();
    // The callbacks are wired before LoadAd() so that no early event is missed.
    banner->OnAdLoaded = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleOnBannerAdLoaded(); }); };
    banner->OnAdFailedToLoad = [self](const std::string& m) {
        // The message is captured by value: the handler runs in a later frame, when the SDK's
        // string may be gone.
        OnMainThread(self, [m](AdAdmob& a) { a.HandleOnBannerAdFailedToLoad(m); });
    };
    banner->OnAdOpening = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleOnBannerAdOpened(); }); };
    banner->OnAdClosed = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleOnBannerAdClosed(); }); };
    banner->LoadAd(GetAdsRequest());
    banner->Hide();  // loaded hidden: nothing shows a banner
    bannerAd = std::move(banner);
}

void AdAdmob::LoadAdmobInterstitialAd() {
    auto ad = std::make_shared<engine::sdk::InterstitialAd>(GetAdMobIDs(AdType::InterstitialAd));
    auto self = Self();
    // Captures the handle and not the ad itself; an ad whose own callback held it would never be
    // freed.
    ad->OnAdLoaded = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleOnAdLoaded(); }); };
    ad->OnAdFailedToLoad = [self](const std::string& m) {
        OnMainThread(self, [m](AdAdmob& a) { a.HandleOnAdFailedToLoad(m); });
    };
    ad->OnAdOpening = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleOnAdOpened(); }); };
    ad->OnAdClosed = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleOnAdClosed(); }); };
    // Stored before the request, so by the time the load ends isInterstitialVideoAvailable()
    // already asks this ad.
    interstitialAd = ad;
    ad->LoadAd(GetAdsRequest());
}

void AdAdmob::LoadAdmobRewardAd() {
    auto ad = std::make_shared<engine::sdk::RewardedAd>(GetAdMobIDs(AdType::RewardedAd));
    auto self = Self();
    ad->OnAdLoaded = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleRewardedAdLoaded(); }); };
    ad->OnAdFailedToLoad = [self](const std::string& m) {
        OnMainThread(self, [m](AdAdmob& a) { a.HandleRewardedAdFailedToLoad(m); });
    };
    ad->OnAdOpening = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleRewardedAdOpening(); }); };
    ad->OnAdFailedToShow = [self](const std::string& m) {
        OnMainThread(self, [m](AdAdmob& a) { a.HandleRewardedAdFailedToShow(m); });
    };
    ad->OnUserEarnedReward = [self](const std::string& type, double amount) {
        // Type and amount are copied into the posted call, as it runs after this callback has
        // returned.
        OnMainThread(self, [type, amount](AdAdmob& a) { a.HandleUserEarnedReward(type, amount); });
    };
    ad->OnAdClosed = [self] { OnMainThread(self, [](AdAdmob& a) { a.HandleRewardedAdClosed(); }); };
    rewardedAd = ad;
    ad->LoadAd(GetAdsRequest());
}

// Picks one of the listed ids at random, so repeated loads can use different units. An empty list
// gives an empty id.
std::string AdAdmob::GetAdMobID(const std::vector<std::string>& ids) {
    if (ids.empty()) return {};
    return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

std::string AdAdmob::GetAdMobIDs(AdType adType) const {
    // All three are drawn on each call, whatever the type or platform, so every non-empty list
    // uses up one random pick even on iOS.
    const std::string banner = GetAdMobID(unitIds.androidBanner);
    const std::string interstitial = GetAdMobID(unitIds.androidInterstitial);
    const std::string rewarded = GetAdMobID(unitIds.androidRewarded);
    switch (platform) {
        case AdUnitIds::Platform::Android:
            return adType == AdType::BannerAd         ? banner
                   : adType == AdType::InterstitialAd ? interstitial
                                                      : rewarded;
        case AdUnitIds::Platform::IOS:
            return adType == AdType::BannerAd         ? unitIds.iosBanner
                   : adType == AdType::InterstitialAd ? unitIds.iosInterstitial
                                                      : unitIds.iosRewarded;
        case AdUnitIds::Platform::Other:
            break;
    }
    // Platforms other than Android and iOS have no unit ids.
    return {};
}

// Needs no flag of its own: isAdVideoAvailable() asks the ad object directly.
void AdAdmob::HandleRewardedAdLoaded() {
    engine::Log("HandleRewardedAdLoaded event received");
}

// Does not load again, so a lasting failure, such as no network, cannot become an endless chain of
// requests. The next try comes with a later load call.
void AdAdmob::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdAdmob::HandleRewardedAdOpening() {
    engine::Log("HandleRewardedAdOpening event received");
}

void AdAdmob::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log("HandleRewardedAdFailedToShow event received with message: " + message);
    if (AdsManager* ads = Service()) ads->RewardedVideoAdShowFailedEvent(message);
}

// The service learns only that a reward was earned; amount and type go no further than the log.
void AdAdmob::HandleUserEarnedReward(const std::string& type, double amount) {
    std::ostringstream line;
    line << "HandleRewardedAdRewardedAded event received for " << amount << " " << type;
    engine::Log(line.str());
    if (AdsManager* ads = Service()) ads->RewardedVideoAdRewardedEvent();
    LoadAdmobRewardAd();
}

void AdAdmob::HandleRewardedAdClosed() {
    engine::Log("HandleRewardedAdClosed event received");
    // Through the service, which resumes the play-time clock and starts the new load on its
    // adapter: a video closed without a reward must not leave the clock stopped.
    if (AdsManager* ads = Service())
        ads->RewardedVideoAdClosedEvent();
    else
        cacheAdVideo();
}

void AdAdmob::HandleOnAdLoaded() {
    engine::Log("HandleAdLoaded event received");
}

// Unlike a failed rewarded load, this one is passed on to the service. No new load starts here.
void AdAdmob::HandleOnAdFailedToLoad(const std::string& message) {
    engine::Log("HandleFailedToReceiveAd event received with message: " + message);
    if (AdsManager* ads = Service()) ads->InterstitialAdLoadFailedEvent(message);
}

void AdAdmob::HandleOnAdOpened() {
    engine::Log("HandleAdOpened event received");
    if (AdsManager* ads = Service()) ads->InterstitialAdClickedEvent();
}

void AdAdmob::HandleOnAdClosed() {
    engine::Log("HandleAdClosed event received");
    if (AdsManager* ads = Service()) ads->InterstitialAdClosedEvent();
    // An interstitial can be shown only once, so the next is requested as soon as this one closes.
    LoadAdmobInterstitialAd();
}

// Changes the status only; the banner was loaded hidden and stays so until showBanner().
void AdAdmob::HandleOnBannerAdLoaded() {
    engine::Log("HandleAdLoaded event received");
    bannerStatus = BANNER_STATUS::LOADED;
}

void AdAdmob::HandleOnBannerAdFailedToLoad(const std::string& message) {
    engine::Log("HandleFailedToReceiveAd event received with message: " + message);
    bannerStatus = BANNER_STATUS::FAILED;
}

// AdMob raises this when a tap on the banner opens its content, so it is counted as a click.
void AdAdmob::HandleOnBannerAdOpened() {
    engine::Log("HandleAdOpened event received");
    AnalyticHelper::BannerAds(Click_Show::click);
}

// Concerns the content opened by a tap, not the banner itself, so bannerStatus stays as it is.
void AdAdmob::HandleOnBannerAdClosed() {
    engine::Log("HandleAdClosed event received");
}
