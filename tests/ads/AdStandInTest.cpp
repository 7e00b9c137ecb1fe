// The ad stand-in on its own: load timing, the event order of every show outcome, single-use
// objects, the placeholder's close button, and the script text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/sdk/Ads.h"

namespace {

using engine::sdk::AdRequest;
using engine::sdk::AdScript;
using engine::sdk::MobileAds;
using engine::sdk::RewardedAd;
using Events = std::vector<std::string>;

class AdStandIn : public ::testing::Test {
protected:
    // Script() is static because it runs in the initializer list, before the fixture is fully
    // built. scope_ is declared after world, so it is destroyed first.
    AdStandIn() : scope_(Script()) {}
    static AdScript Script() {
        AdScript s;
        s.loadSeconds = 1;
        s.showSeconds = 2;
        return s;
    }

    // The callbacks hold a reference to the log, so the log must outlive the ad's last event and
    // not merely the caller's handle. Tests therefore declare the log before the ad.
    std::shared_ptr<RewardedAd> Rewarded(Events& log) {
        auto ad = std::make_shared<RewardedAd>("");
        ad->OnAdLoaded = [&log] { log.push_back("loaded"); };
        ad->OnAdFailedToLoad = [&log](const std::string& m) { log.push_back("failed-to-load " + m); };
        ad->OnAdOpening = [&log] { log.push_back("opening"); };
        ad->OnAdFailedToShow = [&log](const std::string& m) { log.push_back("failed-to-show " + m); };
        ad->OnUserEarnedReward = [&log](const std::string&, double) { log.push_back("earned"); };
        ad->OnAdClosed = [&log] { log.push_back("closed"); };
        return ad;
    }
    void Run(double seconds) {
        // The small tolerance absorbs rounding in the summed steps: Run(0.1) is meant to be 5
        // frames, and a sum just under 0.1 could otherwise add a sixth. A part step counts as a
        // whole frame, so Run(0.05) takes 3.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) {
            engine::Input::BeginFrame();
            world.Frame(0.02);
        }
    }
    void PressClose() {
        engine::GameObject* close = engine::GameObject::Find("BtnClose");
        // A failed ASSERT leaves only this helper, and the calling test goes on. The click is
        // invoked directly, without pointer input or layout.
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::gui::Button>()->onClick.Invoke();
    }

    engine::World world;
    engine::sdk::ScopedAdScript scope_;
};

TEST_F(AdStandIn, ALoadReportsOnceAfterItsDelay) {
    Events log;
    auto ad = Rewarded(log);
    ad->LoadAd(AdRequest{});
    // 0.9 s and then 1.1 s in total fall on either side of the 1 s load delay.
    Run(0.9);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ad->IsLoaded());
    Run(0.2);
    EXPECT_EQ(log, Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    Run(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AdStandIn, AScriptedLoadFailureGivesItsMessageAndLaterLoadsSucceed) {
    // Scripted results are used up in order, one per load; with the list empty a load succeeds,
    // which the second LoadAd on the same object relies on.
    MobileAds::script().rewardedLoads.push_back({false, "No fill"});
    Events log;
    auto ad = Rewarded(log);
    ad->LoadAd(AdRequest{});
    Run(1.1);
    EXPECT_EQ(log, Events{"failed-to-load No fill"});
    EXPECT_FALSE(ad->IsLoaded());
    ad->LoadAd(AdRequest{});
    Run(1.1);
    EXPECT_EQ(log.back(), "loaded");
}

struct ShowCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    AdScript::Show outcome;
    Events expected;
    double lasts;  // seconds until the last event
};

class ShowOutcomes : public AdStandIn, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowOutcomes, EventsComeInTheSdkOrder) {
    const ShowCase& c = GetParam();
    MobileAds::script().rewardedShows.push_back({c.outcome, "Internal error"});
    Events log;
    auto ad = Rewarded(log);
    ad->LoadAd(AdRequest{});
    Run(1.1);
    // Drops "loaded", leaving only the show's own events to compare.
    log.clear();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    // The last event must fall between 0.1 s before and 0.2 s after its time. For FailToShow, 0.1
    // - 0.1 is 0, so no frame runs and the log must still be empty: the failure is not reported
    // from inside Show().
    Run(c.lasts - 0.1);
    EXPECT_LT(log.size(), c.expected.size()) << "not over before its time";
    Run(0.3);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(MobileAds::showsOpen(), 0) << "the placeholder is gone";
    Run(3);
    EXPECT_EQ(log, c.expected) << "nothing more";
}

// The script's show lasts 2 s. Both paying outcomes finish at that time, while CloseEarly ends at
// 1 s, before the reward is due.
INSTANTIATE_TEST_SUITE_P(
    Rewarded, ShowOutcomes,
    ::testing::Values(
        ShowCase{"EarnAndClose", AdScript::Show::EarnAndClose, {"opening", "earned", "closed"}, 2},
        ShowCase{"CloseThenEarn", AdScript::Show::CloseThenEarn, {"opening", "closed", "earned"}, 2},
        ShowCase{"CloseEarly", AdScript::Show::CloseEarly, {"opening", "closed"}, 1},
        ShowCase{"FailToShow", AdScript::Show::FailToShow, {"failed-to-show Internal error"}, 0.1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdStandIn, ShowingBeforeTheLoadFailsToShow) {
    Events log;
    auto ad = Rewarded(log);
    ad->Show();
    Run(0.1);
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 is a starts-with test, so the wording of the message is left open.
    EXPECT_EQ(log[0].rfind("failed-to-show", 0), 0u);
    EXPECT_EQ(MobileAds::showsOpen(), 0);
}

TEST_F(AdStandIn, AReplacedAdStillDeliversItsPendingEvents) {
    Events first, second;
    auto ad = Rewarded(first);
    ad->LoadAd(AdRequest{});
    Run(1.1);
    ad->Show();
    // The caller drops its handle and loads a new ad while the old one is on screen.
    ad = Rewarded(second);
    ad->LoadAd(AdRequest{});
    // The new ad loads after 1 s and the old show ends after 2 s, so 2.2 s covers both. Separate
    // logs show that neither ad reports into the other's.
    Run(2.2);
    EXPECT_EQ(first, (Events{"loaded", "opening", "earned", "closed"}));
    EXPECT_EQ(second, Events{"loaded"});
}

TEST_F(AdStandIn, InTheWindowTheCloseButtonEndsTheShowAndPaysOnlyAfterTheCountdown) {
    // In interactive mode the 2 s are a countdown to the reward and not the end of the show. The
    // first press comes after 1 s and the second after 2.2 s.
    MobileAds::script().interactive = true;
    Events log;
    auto ad = Rewarded(log);
    ad->LoadAd(AdRequest{});
    Run(1.1);
    ad->Show();
    Run(1);
    EXPECT_EQ(MobileAds::showsOpen(), 1);
    PressClose();
    Run(0.1);
    EXPECT_EQ(log, (Events{"loaded", "opening", "closed"})) << "closed early: no reward";

    log.clear();
    // The same object can be loaded again once its show is over.
    ad->LoadAd(AdRequest{});
    Run(1.1);
    ad->Show();
    Run(2.2);
    EXPECT_EQ(log, (Events{"loaded", "opening", "earned"})) << "the placeholder waits for the player";
    EXPECT_EQ(MobileAds::showsOpen(), 1);
    PressClose();
    Run(0.1);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_EQ(MobileAds::showsOpen(), 0);
}

TEST_F(AdStandIn, AScriptedShowCanStillBeClosedEarlyByThePlayer) {
    Events log;
    auto ad = Rewarded(log);
    ad->LoadAd(AdRequest{});
    Run(1.1);
    ad->Show();
    Run(0.5);
    PressClose();
    // Runs past the 2 s mark where the reward would have come, so the early close is shown to
    // cancel the pending events.
    Run(3);
    EXPECT_EQ(log, (Events{"loaded", "opening", "closed"}));
}

TEST(AdScriptText, ReadsEverySetting) {
    std::string error;
    // A failure message is the rest of its line, spaces included. A failure without one gets "No
    // fill", and text after "#" is ignored.
    auto s = AdScript::Parse(
        "# pays at once\n"
        "load_seconds 0.5\n"
        "show_seconds 0\n"
        "rewarded_load fail No fill here\n"
        "rewarded_load ok\n"
        "interstitial_load fail\n"
        "show close\n"
        "show fail Oops\n"
        "show close_then_earn\n"
        "show earn   # trailing comment\n",
        &error);
    ASSERT_TRUE(s) << error;
    EXPECT_DOUBLE_EQ(s->loadSeconds, 0.5);
    EXPECT_DOUBLE_EQ(s->showSeconds, 0);
    ASSERT_EQ(s->rewardedLoads.size(), 2u);
    EXPECT_FALSE(s->rewardedLoads[0].ok);
    EXPECT_EQ(s->rewardedLoads[0].error, "No fill here");
    EXPECT_TRUE(s->rewardedLoads[1].ok);
    ASSERT_EQ(s->interstitialLoads.size(), 1u);
    EXPECT_EQ(s->interstitialLoads[0].error, "No fill");
    ASSERT_EQ(s->rewardedShows.size(), 4u);
    EXPECT_EQ(s->rewardedShows[0].outcome, AdScript::Show::CloseEarly);
    EXPECT_EQ(s->rewardedShows[1].outcome, AdScript::Show::FailToShow);
    EXPECT_EQ(s->rewardedShows[1].error, "Oops");
    EXPECT_EQ(s->rewardedShows[2].outcome, AdScript::Show::CloseThenEarn);
    EXPECT_EQ(s->rewardedShows[3].outcome, AdScript::Show::EarnAndClose);
}

TEST(AdScriptText, RefusesWhatItDoesNotKnowAndSaysWhere) {
    // The first case puts a valid line before the bad one, which proves that lines are counted.
    // 1e9 is a readable number, so its refusal shows that durations have an upper limit as well as
    // a lower one.
    const std::pair<const char*, const char*> cases[] = {
        {"show earn\nshow maybe\n", "line 2"},   {"load_seconds -1\n", "load_seconds"},
        {"load_seconds soon\n", "load_seconds"}, {"show_seconds 1e9\n", "show_seconds"},
        {"interactive yes\n", "interactive"},    {"rewarded_load perhaps\n", "rewarded_load"},
        {"volume 3\n", "unknown setting"},
    };
    for (const auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(AdScript::Parse(text, &error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << text << " -> " << error;
    }
    std::string error;
    // An unreadable file comes back as an empty result with a message, like a parse error.
    EXPECT_FALSE(AdScript::LoadFile("/nonexistent/ads.script", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
