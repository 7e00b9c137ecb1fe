#pragma once
// The ad network stand-in. It offers what a video-advertisement SDK offers (a banner view, an
// interstitial and a rewarded video: load, loaded?, show, and events), with no network behind
// it: a load reports after a short delay of real time, and a show opens a full-screen
// placeholder with a countdown and a close button.
//
// Who ends a show: in the window, the player (the close button; a rewarded video pays once the
// countdown has run out); headless, or whenever a script is set, the script (earn and close,
// close early, fail to show; loads that fail). Events are raised on the SDK's side; a caller
// that touches game state hands them to the main-thread queue (World::Post) first, as with any
// SDK. Orders: a load gives loaded or failed-to-load, once; a rewarded show gives opening, then
// earned and closed (or closed alone, or failed-to-show alone); an interstitial opening, closed.
// Objects are single-use: after a show they are no longer loaded. An object that is replaced
// still delivers its pending events.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::sdk {

// How the stand-in network behaves; one for the whole process.
struct AdScript {
    enum class Show { EarnAndClose, CloseThenEarn, CloseEarly, FailToShow };
    struct LoadStep {
        bool ok = true;
        std::string error;  // the failed-to-load message
    };
    struct ShowStep {
        Show outcome = Show::EarnAndClose;
        std::string error;  // the failed-to-show message
    };

    double loadSeconds = 1;  // a load reports after this much real time
    double showSeconds = 5;  // the placeholder's countdown; 0 pays at once
    // The close button ends every show; the queued show steps are not used.
    bool interactive = false;
    // Consumed one per load of that format; once empty, loads succeed.
    std::deque<LoadStep> bannerLoads, interstitialLoads, rewardedLoads;
    // Consumed one per rewarded show; once empty, a show earns and closes.
    std::deque<ShowStep> rewardedShows;

    // One setting a line; '#' starts a comment:
    //   load_seconds 0.5          show_seconds 0          interactive 1
    //   rewarded_load ok | fail MESSAGE   (also interstitial_load, banner_load)
    //   show earn | close_then_earn | close | fail MESSAGE
    // Nothing (and the line at fault in error) for a line it does not know.
    static std::optional<AdScript> Parse(const std::string& text, std::string* error = nullptr);
    // The same from a file; nothing when it cannot be read.
    static std::optional<AdScript> LoadFile(const std::string& path, std::string* error = nullptr);
};

struct AdRequest {};  // plain: no options

enum class AdSize { Banner };
enum class AdPosition { Bottom };

class MobileAds {
public:
    // Calls onComplete (on the SDK's side) once the network is ready: the next frame.
    static void Initialize(std::function<void()> onComplete);
    // The script in use: scripted headless, interactive in the window, until one is set.
    static AdScript& script();
    static void SetScript(AdScript script);
    // Back to the default for this run (headless or window).
    static void ResetScript();
    // Shows running now (a placeholder on screen).
    static int showsOpen();
};

// Uses a script while alive and then puts the previous one back (tests).
class ScopedAdScript {
public:
    explicit ScopedAdScript(AdScript script);
    ~ScopedAdScript();
    ScopedAdScript(const ScopedAdScript&) = delete;
    ScopedAdScript& operator=(const ScopedAdScript&) = delete;

private:
    AdScript previous_;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void Destroy() { shown_ = false; }
    bool shown() const { return shown_; }
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

private:
    std::string unitId_;
    bool shown_ = true;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    explicit InterstitialAd(std::string unitId);
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show();
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

private:
    friend class AdTimeline;
    std::string unitId_;
    bool loaded_ = false;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    explicit RewardedAd(std::string unitId);
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show();
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void(const std::string& type, double amount)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

private:
    friend class AdTimeline;
    std::string unitId_;
    bool loaded_ = false;
};

}  // namespace engine::sdk
