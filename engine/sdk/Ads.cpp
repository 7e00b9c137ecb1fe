/*
 * Turns each load and show into callbacks queued on a per-world AdTimeline, whose Poll raises
 * those that have come due. The script in the process-wide slot supplies delays and outcomes: a
 * load takes the front step of its format's queue, and a rewarded show takes one from
 * rewardedShows unless the script is interactive. A show opens an AdPlaceholder and hooks the ad's
 * events to its countdown and close button; from then on the placeholder raises them directly,
 * without the timeline. Show clears loaded_, so an ad must be loaded again before the next show.
 * Ads must be owned by a shared_ptr, because the pending closures keep them alive through
 * shared_from_this.
 */
#include "engine/sdk/Ads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/net/PerWorld.h"
#include "engine/sdk/DelayedCalls.h"

namespace engine::sdk {

namespace {

// Shared by the whole process. Empty means that no script has been chosen yet; MobileAds::script
// then fills it with the default.
std::optional<AdScript>& ScriptSlot() {
    static std::optional<AdScript> script;
    return script;
}

// Raises an event when someone listens.
template <class Fn, class... Args>
void Raise(const Fn& event, const Args&... args) {
    if (event) event(args...);
}

// Carriage returns count as blanks, so lines with Windows ends parse like the others. A string of
// blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be one number: a second word landing in rest rejects it, as do negatives,
// values that are not finite and values over 3600. "0.5" gives 0.5, while "5 s" gives nothing.
std::optional<double> ParseSeconds(const std::string& text) {
    std::istringstream in(text);
    double v = 0;
    std::string rest;
    if (!(in >> v) || (in >> rest) || !std::isfinite(v) || v < 0 || v > 3600) return std::nullopt;
    return v;
}

}  // namespace

// Everything the network has yet to report, in the order it will: each entry fires once its
// time of real time has come, earlier entries first. Lives as long as its world.
class AdTimeline {
public:
    static constexpr FramePhase kPhase = FramePhase::BeforeUpdate;

    static AdTimeline& Get() { return PerWorld<AdTimeline>::Get(); }

    // Even a delay of 0 does not run fire here: it waits for the next Poll, so the caller's own
    // function goes on first.
    void At(double delay, std::function<void()> fire) { entries_.After(delay, std::move(fire)); }

    void Poll() { entries_.RunDue(); }

    // A load of ad: after the script's delay, loaded or failed with the next step of steps.
    template <class Ad>
    void Load(std::shared_ptr<Ad> ad, std::deque<AdScript::LoadStep>& steps) {
        // A fresh step means success, which is what a load gets once the queue is empty. The step
        // is taken now, not when the answer arrives, so overlapping loads use up steps in the
        // order they were asked.
        AdScript::LoadStep step;
        if (!steps.empty()) {
            step = steps.front();
            steps.pop_front();
        }
        // An ad that was ready stops being ready as soon as a new load starts, and stays so if
        // that load fails.
        ad->loaded_ = false;
        // The delay is read from the script at this moment, so a later SetScript does not move an
        // answer already on its way. The closure owns a share of ad, which keeps it alive until
        // the event is raised.
        At(MobileAds::script().loadSeconds, [ad, step] {
            if (step.ok) {
                ad->loaded_ = true;
                Raise(ad->OnAdLoaded);
            } else {
                Raise(ad->OnAdFailedToLoad, step.error);
            }
        });
    }

    // Raised by OpenPlaceholder and lowered by AdPlaceholder::Finish; the two must stay paired.
    int showsOpen = 0;

private:
    DelayedCalls entries_;
};

namespace {

// The full-screen stand-in for a video: a countdown and a close button. The countdown runs on
// real time; when it ends, onCountdownEnd runs; the close button runs onClose. Either may end
// the show with Finish.
class AdPlaceholder : public Component {
public:
    double remaining = 5;
    std::function<void()> onCountdownEnd;
    std::function<void()> onClose;
    Ref<gui::Text> countdown;
    Ref<gui::Text> title;
    std::string endTitle;  // shown once the countdown is over; empty keeps the title

    // Can be called repeatedly: finished_ lets only the first call lower the count of open shows
    // and destroy the placeholder's object.
    void Finish() {
        if (finished_) return;
        finished_ = true;
        --AdTimeline::Get().showsOpen;
        Destroy(&gameObject());
    }
    // Does not end the show itself. The onClose handler has to call Finish, or the placeholder
    // stays on screen.
    void Close() {
        if (finished_) return;
        if (onClose) onClose();
    }

protected:
    void Update() override {
        // After the countdown has ended the placeholder may stay open, waiting for its button;
        // ended_ keeps onCountdownEnd from running again on later frames.
        if (finished_ || ended_) return;
        // Unscaled time keeps the countdown going while the game has its time scale at zero.
        remaining -= Time::unscaledDeltaTime();
        if (remaining > 0) {
            // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1; 0 appears only when the
            // countdown is over.
            if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(remaining)));
            return;
        }
        ended_ = true;
        if (countdown) countdown->text = "0";
        if (title && !endTitle.empty()) title->text = endTitle;
        if (onCountdownEnd) onCountdownEnd();
    }

private:
    // The countdown has run out; the show itself may still be open.
    bool ended_ = false;
    // The show is over, and further Close and Finish calls do nothing.
    bool finished_ = false;
};

// Anchors on opposite corners with no extra size make the child cover its parent. The cast relies
// on CreateWith having made the object with a RectTransform.
gui::RectTransform& StretchedChild(GameObject& parent, const std::string& name) {
    GameObject& go = GameObject::CreateWith<gui::RectTransform>(name, &parent.transform());
    auto& rt = static_cast<gui::RectTransform&>(go.transform());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.sizeDelta = {0, 0};
    return rt;
}

// Builds the whole screen in code and returns its AdPlaceholder with no handlers set; the caller
// must fill in onClose, and onCountdownEnd where the countdown should do something.
AdPlaceholder& OpenPlaceholder(const std::string& title, double seconds) {
    GameObject& root = GameObject::CreateWith<gui::RectTransform>("AdPlaceholder");
    // Keeps a running show alive when the game changes scenes.
    DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<gui::Canvas>();
    canvas.sortingOrder = 30000;  // over every screen of the game

    auto& back = StretchedChild(root, "Background").gameObject().AddComponent<gui::Image>();
    back.color = {0.05f, 0.05f, 0.08f, 1};  // takes every touch under the video

    auto& label = StretchedChild(root, "Title").gameObject().AddComponent<gui::Text>();
    label.text = title;
    label.fontSize = 72;
    label.alignment = render::TextAnchor::MiddleCenter;
    // The labels ignore touches, so that the title, which covers the full screen, does not take
    // those meant for the close button.
    label.raycastTarget = false;

    GameObject& timeGo = GameObject::CreateWith<gui::RectTransform>("Countdown", &root.transform());
    auto& timeRt = static_cast<gui::RectTransform&>(timeGo.transform());
    timeRt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    timeRt.sizeDelta = {400, 160};
    timeRt.anchoredPosition = {0, -200};
    auto& time = timeGo.AddComponent<gui::Text>();
    time.fontSize = 120;
    time.alignment = render::TextAnchor::MiddleCenter;
    time.raycastTarget = false;
    // Written here so that the right number shows before the first Update; 2.5 seconds starts as
    // 3.
    time.text = std::to_string(static_cast<int>(std::ceil(seconds)));

    GameObject& closeGo = GameObject::CreateWith<gui::RectTransform>("BtnClose", &root.transform());
    auto& closeRt = static_cast<gui::RectTransform&>(closeGo.transform());
    closeRt.SetAnchors({1, 1}, {1, 1});
    closeRt.sizeDelta = {140, 140};
    closeRt.anchoredPosition = {-110, -160};
    closeGo.AddComponent<gui::Image>().color = {0.85f, 0.85f, 0.85f, 1};
    auto& x = StretchedChild(closeGo, "X").gameObject().AddComponent<gui::Text>();
    x.text = "X";
    x.fontSize = 80;
    x.color = {0.1f, 0.1f, 0.1f, 1};
    x.alignment = render::TextAnchor::MiddleCenter;
    x.raycastTarget = false;

    auto& placeholder = root.AddComponent<AdPlaceholder>();
    placeholder.remaining = seconds;
    placeholder.countdown = &time;
    placeholder.title = &label;
    Ref<AdPlaceholder> ref(&placeholder);
    // The button holds a Ref and tests it before use, rather than trusting a plain pointer to
    // outlive the placeholder.
    closeGo.AddComponent<gui::Button>().onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    ++AdTimeline::Get().showsOpen;
    return placeholder;
}

}  // namespace

// Reads line by line and gives up at the first bad one, returning no partial script. A repeated
// setting such as load_seconds overwrites the earlier value, while load and show lines add to
// their queues in file order.
std::optional<AdScript> AdScript::Parse(const std::string& text, std::string* error) {
    AdScript s;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<AdScript> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++number;
        // The comment is cut before anything else, so a failure message cannot contain '#'.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto space = line.find_first_of(" \t");
        std::string key = line.substr(0, space);
        std::string value = space == std::string::npos ? "" : Trim(line.substr(space));
        // Splits the value once more for settings with an optional message: "rewarded_load fail No
        // network" gives key "rewarded_load", word "fail" and message "No network".
        std::string word = value.substr(0, value.find_first_of(" \t"));
        std::string message = word.size() < value.size() ? Trim(value.substr(word.size())) : "";
        if (key == "load_seconds" || key == "show_seconds") {
            auto v = ParseSeconds(value);
            if (!v) return fail(key + " needs seconds from 0 to 3600, not \"" + value + "\"");
            (key == "load_seconds" ? s.loadSeconds : s.showSeconds) = *v;
        } else if (key == "interactive") {
            if (value != "0" && value != "1") return fail("interactive is 0 or 1");
            s.interactive = value == "1";
        } else if (key == "rewarded_load" || key == "interstitial_load" || key == "banner_load") {
            if (word != "ok" && word != "fail") return fail(key + " is ok or fail MESSAGE");
            auto& steps = key == "rewarded_load"       ? s.rewardedLoads
                          : key == "interstitial_load" ? s.interstitialLoads
                                                       : s.bannerLoads;
            // A failed step always carries a message, "No fill" when the line has none; a
            // successful one carries an empty string.
            steps.push_back({word == "ok", word == "fail" ? (message.empty() ? "No fill" : message) : ""});
        } else if (key == "show") {
            ShowStep step;
            if (word == "earn")
                step.outcome = Show::EarnAndClose;
            else if (word == "close_then_earn")
                step.outcome = Show::CloseThenEarn;
            else if (word == "close")
                step.outcome = Show::CloseEarly;
            else if (word == "fail")
                step = {Show::FailToShow, message.empty() ? "Internal error" : message};
            else
                return fail("show is earn, close_then_earn, close or fail MESSAGE");
            s.rewardedShows.push_back(step);
        } else {
            return fail("unknown setting \"" + key + "\"");
        }
    }
    return s;
}

std::optional<AdScript> AdScript::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto script = Parse(text.str(), &why);
    if (!script && error) *error = path + ": " + why;
    return script;
}

// Queued with no delay, so onComplete runs from the next Poll and never inside Initialize. An
// empty onComplete is allowed.
void MobileAds::Initialize(std::function<void()> onComplete) {
    AdTimeline::Get().At(0, [done = std::move(onComplete)] {
        if (done) done();
    });
}

AdScript& MobileAds::script() {
    auto& slot = ScriptSlot();
    // The default is built on first use and then kept, so the headless test is not repeated until
    // ResetScript. The caller gets the live script: loads and shows pop their steps from it, and a
    // reference must not be held across ResetScript.
    if (!slot) {
        slot.emplace();
        slot->interactive = !Application::isHeadless();
    }
    return *slot;
}

void MobileAds::SetScript(AdScript script) {
    ScriptSlot() = std::move(script);
}

void MobileAds::ResetScript() {
    ScriptSlot().reset();
}

// Uses Find and treats a world without a timeline as having no open shows.
int MobileAds::showsOpen() {
    AdTimeline* t = PerWorld<AdTimeline>::Find();
    return t ? t->showsOpen : 0;
}

// Going through script() fills an empty slot first, so there is always something to restore.
// previous_ is a copy: steps used up during the scope come from the scoped script, and the earlier
// queues return untouched. Nested scopes must end in reverse order.
ScopedAdScript::ScopedAdScript(AdScript script) : previous_(MobileAds::script()) {
    MobileAds::SetScript(std::move(script));
}

ScopedAdScript::~ScopedAdScript() {
    MobileAds::SetScript(std::move(previous_));
}

BannerView::BannerView(std::string unitId, AdSize, AdPosition) : unitId_(std::move(unitId)) {}

// Follows the same course as AdTimeline::Load, but a banner has no loaded_ flag to clear or set,
// so only the events report the result.
void BannerView::LoadAd(const AdRequest&) {
    auto& steps = MobileAds::script().bannerLoads;
    AdScript::LoadStep step;
    if (!steps.empty()) {
        step = steps.front();
        steps.pop_front();
    }
    AdTimeline::Get().At(MobileAds::script().loadSeconds, [self = shared_from_this(), step] {
        if (step.ok)
            Raise(self->OnAdLoaded);
        else
            Raise(self->OnAdFailedToLoad, step.error);
    });
}

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    AdTimeline::Get().Load(shared_from_this(), MobileAds::script().interstitialLoads);
}

// The script's show steps are not consulted here: an interstitial opens whenever it is loaded.
// Without a load the call is only logged and raises no event.
void InterstitialAd::Show() {
    if (!loaded_) {
        Log("Ad stand-in: interstitial shown before it loaded");
        return;
    }
    loaded_ = false;
    auto self = shared_from_this();
    AdTimeline::Get().At(0, [self] { Raise(self->OnAdOpening); });
    AdPlaceholder& p = OpenPlaceholder("Advertisement", MobileAds::script().showSeconds);
    Ref<AdPlaceholder> ref(&p);
    // Finish comes before the event, so showsOpen has already dropped when an OnAdClosed listener
    // runs.
    auto close = [self, ref] {
        if (!ref) return;
        ref->Finish();
        Raise(self->OnAdClosed);
    };
    p.onClose = close;
    // With an interactive script the countdown stops at 0 and the placeholder waits for the
    // button; otherwise the countdown closes it.
    if (!MobileAds::script().interactive) p.onCountdownEnd = close;
}

RewardedAd::RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

void RewardedAd::LoadAd(const AdRequest&) {
    AdTimeline::Get().Load(shared_from_this(), MobileAds::script().rewardedLoads);
}

// Decides the outcome up front, then wires the placeholder's two handlers to match it. The events
// of a refused show go through the timeline, so they too arrive after Show has returned.
void RewardedAd::Show() {
    auto self = shared_from_this();
    AdTimeline& timeline = AdTimeline::Get();
    if (!loaded_) {
        timeline.At(0, [self] { Raise(self->OnAdFailedToShow, std::string("The ad is not ready.")); });
        return;
    }
    // Cleared before the outcome is known, so a scripted failure to show uses up the load as well.
    loaded_ = false;
    AdScript& script = MobileAds::script();
    AdScript::ShowStep step;
    // An interactive script leaves its queue unused; step then stays at its default, earn and
    // close.
    if (!script.interactive && !script.rewardedShows.empty()) {
        step = script.rewardedShows.front();
        script.rewardedShows.pop_front();
    }
    if (step.outcome == AdScript::Show::FailToShow) {
        timeline.At(0, [self, error = step.error] { Raise(self->OnAdFailedToShow, error); });
        return;
    }
    timeline.At(0, [self] { Raise(self->OnAdOpening); });
    // A show closed early runs for half the time: with showSeconds at 5 it ends after 2.5.
    const bool early = step.outcome == AdScript::Show::CloseEarly;
    AdPlaceholder& p = OpenPlaceholder("Rewarded video", early ? script.showSeconds / 2 : script.showSeconds);
    Ref<AdPlaceholder> ref(&p);
    // The flag lives on the heap because the handlers hold copies of earn; all copies must see the
    // same flag for the reward to be raised at most once a show.
    auto earned = std::make_shared<bool>(false);
    auto earn = [self, earned] {
        if (*earned) return;
        *earned = true;
        Raise(self->OnUserEarnedReward, std::string("coins"), 1.0);
    };
    auto close = [self, ref] {
        if (!ref) return;
        ref->Finish();
        Raise(self->OnAdClosed);
    };
    // The close button before the end of the countdown: closed without a reward.
    p.onClose = close;
    // The player earns when the countdown ends, yet the placeholder stays until the button is
    // pressed, so OnAdClosed comes later and separately.
    if (script.interactive) {
        p.onCountdownEnd = earn;
        p.endTitle = "Reward earned";
    } else if (early) {
        p.onCountdownEnd = close;
    } else if (step.outcome == AdScript::Show::CloseThenEarn) {
        // Gives listeners the awkward order, in which OnAdClosed arrives before the reward.
        p.onCountdownEnd = [close, earn] {
            close();
            earn();
        };
    } else {
        p.onCountdownEnd = [close, earn] {
            earn();
            close();
        };
    }
}

}  // namespace engine::sdk
