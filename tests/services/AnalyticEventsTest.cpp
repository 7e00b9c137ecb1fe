/*
 * Fires the static event calls of AnalyticHelper and checks the name, the parameter order and the
 * values that reach the recording sink. Table tests share one pattern: fire one case, take the
 * newest event through LastEvent(), and compare it with the row. Events compose without a service
 * component, and their location is then "POPUP_CLOSE"; only the popup test adds the component,
 * because tracking a location needs it. The counters in AnalyticHelper::userProperties are static,
 * so checks on them compare against a copy taken just before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "data/Song.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using namespace analytics_test;

// Path and Name differ on purpose: the "name" parameter must carry "alpha.mp3", and a report of
// "Alpha" would fail.
Song MakeSong(int level, Currency price, std::string path = "alpha.mp3") {
    Song s;
    s.Level = level;
    s.PriceType = price;
    s.Path = std::move(path);
    s.Name = "Alpha";
    return s;
}

// Gives these tests their own suite name; GoogleTest builds a new fixture for each test, so events
// recorded by one test are not seen by the next.
class AnalyticEventsTest : public AnalyticsFixture {};

struct UnlockCase {
    int level;
    Currency price;
    const char* unlock;  // nullptr: no "unlock" parameter
};

// Level 0 decides before the price does: GOLD gives "Default" at level 0 but "Currency - Soft" at
// level 3. LIVE, NONE and USD above level 0 have no unlock text, so the parameter must be left
// out, not sent empty.
TEST_F(AnalyticEventsTest, UnlockParameterFollowsLevelThenPriceType) {
    const std::vector<UnlockCase> cases = {
        {0, Currency::LIVE, "Default"},
        {0, Currency::GOLD, "Default"},
        {3, Currency::GOLD, "Currency - Soft"},
        {3, Currency::DIAMOND, "Currency - Hard"},
        {3, Currency::ADS, "Ad"},
        {3, Currency::AV, "Progression"},
        {3, Currency::LIVE, nullptr},
        {3, Currency::NONE, nullptr},
        {3, Currency::USD, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::string(EnumName(c.price)));
        AnalyticHelper::Song_Start(MakeSong(c.level, c.price));
        // This refers to an entry inside the sink, so read it before the next event is fired.
        const auto& e = LastEvent();
        EXPECT_EQ(e.name, "song_start");
        std::vector<std::string> names = {"location", "name", "level"};
        // The whole name list is compared, so "unlock" has to come last when present, and a stray
        // "unlock" fails the rows that expect none.
        if (c.unlock) names.push_back("unlock");
        EXPECT_EQ(NamesOf(e.params), names);
        EXPECT_EQ(ValueOf(e.params, "name"), AnalyticsValue(std::string("alpha.mp3")));
        EXPECT_EQ(ValueOf(e.params, "level"), AnalyticsValue(c.level));
        if (c.unlock) {
            EXPECT_EQ(ValueOf(e.params, "unlock"), AnalyticsValue(std::string(c.unlock)));
        }
    }
}

// The same currency is spelled in two ways: currency_income sends the lower-case form, such as
// "gold", while item_buy sends the enum's own name as get_type.
TEST_F(AnalyticEventsTest, CurrencyIncomeUsesLowerCaseAndItemBuyTheStoredName) {
    const std::vector<std::pair<Currency, std::string>> cases = {
        {Currency::GOLD, "gold"}, {Currency::DIAMOND, "diamond"}, {Currency::LIVE, "live"}};
    for (const auto& [currency, lower] : cases) {
        AnalyticHelper::Currency_Income(currency, "daily_reward", 25);
        const auto& income = LastEvent();
        EXPECT_EQ(income.name, "currency_income");
        EXPECT_EQ(NamesOf(income.params), (std::vector<std::string>{"location", "type", "source", "value"}));
        EXPECT_EQ(ValueOf(income.params, "type"), AnalyticsValue(lower));
        EXPECT_EQ(ValueOf(income.params, "value"), AnalyticsValue(25));

        // This adds a second event, so the newest one is now the purchase and LastEvent() has to
        // be asked again.
        AnalyticHelper::Item_Buy("Ball 3", "BALL", 10, currency);
        EXPECT_EQ(ValueOf(LastEvent().params, "get_type"), AnalyticsValue(std::string(EnumName(currency))));
    }
}

// A price is reported as money leaving the player: 100 GOLD becomes -100 and 2.5 USD becomes -2.5.
// An ADS price is reported as 0 whatever its amount, so 50 ADS also gives 0, while the log line
// still shows the 50.
TEST_F(AnalyticEventsTest, ItemBuyReportsMoneyOutAndVideosAsNothing) {
    struct Case {
        float price;
        Currency currency;
        float reported;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {100, Currency::GOLD, -100, "100 GOLD"},
        {2.5f, Currency::USD, -2.5f, "2.5 USD"},
        {0, Currency::ADS, 0, "0 ADS"},
        {50, Currency::ADS, 0, "50 ADS"},
    };
    for (const auto& c : cases) {
        // Made inside the loop so that the line looked for belongs to this purchase and not to an
        // earlier row.
        engine::LogCapture log;
        AnalyticHelper::Item_Buy("Song A", "SONG", c.price, c.currency);
        const auto& e = LastEvent();
        EXPECT_EQ(e.name, "item_buy");
        EXPECT_EQ(NamesOf(e.params),
                  (std::vector<std::string>{"location", "name", "type", "value", "get_type"}));
        EXPECT_EQ(ValueOf(e.params, "value"), AnalyticsValue(c.reported)) << c.logLine;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
}

// Each row fires exactly one event. With no service present the location value is "POPUP_CLOSE",
// and it must be the first parameter wherever it is sent.
TEST_F(AnalyticEventsTest, LocationComesFirstExceptOnDownloadFailuresAndScreens) {
    // Some rows capture this song by reference, so it has to outlive the table and the loop that
    // calls them.
    Song song = MakeSong(2, Currency::GOLD);
    struct Case {
        const char* event;
        std::function<void()> fire;
        bool hasLocation;
    };
    const std::vector<Case> cases = {
        {"button_click", [] { AnalyticHelper::Button_Click("home_shop"); }, true},
        {"videoads_request", [] { AnalyticHelper::VideoAds(Click_Show::request, VIDEOREWARD::TRYPLAY); },
         true},
        {"fullads_show", [] { AnalyticHelper::FullAds(Click_Show::show); }, true},
        {"bannerads_click", [] { AnalyticHelper::BannerAds(Click_Show::click); }, true},
        {"item_usage", [] { AnalyticHelper::Item_Usage("Road 2", "ROAD"); }, true},
        {"song_try", [&] { AnalyticHelper::Song_Try(song); }, true},
        {"song_revive", [&] { AnalyticHelper::Song_Revive(song, 0.5f, 900, 1); }, true},
        {"mistery_box_open", [&] { AnalyticHelper::MisteryBoxOpen(song, 0.4f, "GOLD", 20, "DIAMOND", 2); },
         true},
        {"challenge_result", [] { AnalyticHelper::ChallengeResult("alpha.mp3", 2); }, true},
        {"claim_music_event", [] { AnalyticHelper::ClaimMusicEvent(3); }, true},
        {"buy_special_offer", [] { AnalyticHelper::BuySpecialOffer("pack_1"); }, true},
        {"music_event_unlock_song", [] { AnalyticHelper::MusicEventUnlockEventSong("Bells"); }, true},
        {"download_failed_new", [] { AnalyticHelper::DownloadFailed("alpha.mp3", "timeout", 3); }, false},
        {"screen", [] { AnalyticHelper::Screen(LOCATION_NAME::SHOP); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        c.fire();
        const auto& e = LastEvent();
        EXPECT_EQ(e.name, c.event);
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(e.params.empty());
        if (c.hasLocation) {
            // Comparing the complete first parameter checks its position, name and value together.
            EXPECT_EQ(e.params.front(),
                      (engine::sdk::AnalyticsParam{"location", std::string("POPUP_CLOSE")}));
        } else {
            // An empty result means that the parameter is absent from the whole list, not merely
            // from the front.
            EXPECT_FALSE(ValueOf(e.params, "location"));
        }
    }
    // The indexes 12 and 13 are the table positions of the two rows without a location. They hold
    // only while each row sends one event, and a row inserted above them shifts both.
    EXPECT_EQ(NamesOf(sink().events[12].params), (std::vector<std::string>{"url", "error", "retry_times"}));
    EXPECT_EQ(NamesOf(sink().events[13].params), (std::vector<std::string>{"item_name"}));
}

// The song has level 4 and a DIAMOND price, so "unlock" is part of the list, straight after
// "level". The figures follow, and the obstacle closes the list.
TEST_F(AnalyticEventsTest, SongFailCarriesTheResultFiguresThenChallengeAndObstacle) {
    AnalyticHelper::Song_Fail(MakeSong(4, Currency::DIAMOND), 12, 1, 0.75f, 3400, 2, 55, "four-ball");
    const auto& e = LastEvent();
    EXPECT_EQ(e.name, "song_fail");
    EXPECT_EQ(NamesOf(e.params), (std::vector<std::string>{"location", "name", "level", "unlock", "combo_max",
                                                           "mistery_box", "progress", "score", "star",
                                                           "playtime", "currency", "challenge", "obstacle"}));
    EXPECT_EQ(ValueOf(e.params, "progress"), AnalyticsValue(0.75f));
    EXPECT_EQ(ValueOf(e.params, "currency"), AnalyticsValue(55));
    // With no challenge to report, the parameter is still sent, holding an empty string, so the
    // set of names stays the same.
    EXPECT_EQ(ValueOf(e.params, "challenge"), AnalyticsValue(std::string()));
    EXPECT_EQ(ValueOf(e.params, "obstacle"), AnalyticsValue(std::string("four-ball")));
}

// Requests count nothing for any of the three ad kinds, and neither does a finished banner. Each
// remaining step raises one counter by one.
TEST_F(AnalyticEventsTest, AdStepsCountOnlyTheirOwnCounter) {
    struct Case {
        const char* event;
        std::function<void()> fire;
        // A pointer to member lets a row name the counter that should move without a switch in the
        // loop.
        int UserProperties::*counter;  // nullptr: nothing counts
    };
    const std::vector<Case> cases = {
        {"videoads_request", [] { AnalyticHelper::VideoAds(Click_Show::request, VIDEOREWARD::CONTINUE); },
         nullptr},
        {"videoads_click", [] { AnalyticHelper::VideoAds(Click_Show::click, VIDEOREWARD::CONTINUE); },
         &UserProperties::videoads_click},
        {"videoads_show", [] { AnalyticHelper::VideoAds(Click_Show::show, VIDEOREWARD::CONTINUE); },
         &UserProperties::videoads_show},
        {"videoads_finish", [] { AnalyticHelper::VideoAds(Click_Show::finish, VIDEOREWARD::CONTINUE); },
         &UserProperties::videoads_finish},
        {"fullads_request", [] { AnalyticHelper::FullAds(Click_Show::request); }, nullptr},
        {"fullads_click", [] { AnalyticHelper::FullAds(Click_Show::click); }, &UserProperties::fullads_click},
        {"fullads_show", [] { AnalyticHelper::FullAds(Click_Show::show); }, &UserProperties::fullads_show},
        {"fullads_finish", [] { AnalyticHelper::FullAds(Click_Show::finish); },
         &UserProperties::fullads_finish},
        {"bannerads_request", [] { AnalyticHelper::BannerAds(Click_Show::request); }, nullptr},
        {"bannerads_click", [] { AnalyticHelper::BannerAds(Click_Show::click); },
         &UserProperties::bannerads_click},
        {"bannerads_show", [] { AnalyticHelper::BannerAds(Click_Show::show); },
         &UserProperties::bannerads_show},
        {"bannerads_finish", [] { AnalyticHelper::BannerAds(Click_Show::finish); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // A copy, not a reference: the call changes the static record, and the old figures are
        // needed afterwards.
        UserProperties before = AnalyticHelper::userProperties;
        c.fire();
        EXPECT_EQ(LastEvent().name, c.event);
        // The expected record is the old one with at most one counter raised. Comparing the two as
        // JSON also catches a step that moves some other serialized counter; a null counter leaves
        // the record as it was.
        UserProperties expected = before;
        if (c.counter) ++(expected.*c.counter);
        EXPECT_EQ(AnalyticHelper::userProperties.ToJson(), expected.ToJson());
    }
    // Video ads also say what the video was for: the reward's name follows the location.
    AnalyticHelper::VideoAds(Click_Show::click, VIDEOREWARD::CONTINUE);
    EXPECT_EQ(NamesOf(LastEvent().params), (std::vector<std::string>{"location", "reward"}));
    EXPECT_EQ(ValueOf(LastEvent().params, "reward"), AnalyticsValue(std::string("CONTINUE")));
}

// These events leave out even the location.
TEST_F(AnalyticEventsTest, ParameterlessEventsCarryNothing) {
    AnalyticHelper::Tutorial_Start();
    AnalyticHelper::ChallengeDoubleClick();
    AnalyticHelper::MusicEventShowBanner();
    AnalyticHelper::LastSongException();
    // Must hold before the loop, which indexes the events in the order of the four calls above.
    ASSERT_EQ(sink().events.size(), 4u);
    const std::vector<std::string> names = {"tutorial_start", "challenge_double_click",
                                            "music_event_show_banner", "last_song_exception"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(sink().events[i].name, names[i]);
        EXPECT_TRUE(sink().events[i].params.empty());
    }
}

// Two places are remembered: the screen below and the popup over it. Events name SHOP while the
// popup shows and go back to HOME once it closes, without HOME being set again.
TEST_F(AnalyticEventsTest, PopupNamesTheLocationWhileItShows) {
    auto& service = engine::GameObject::Create("AnalyticHelper").AddComponent<AnalyticHelper>();
    // No frame has run yet, so the component must fill the static slot as soon as it is added.
    ASSERT_EQ(AnalyticHelper::instance.get(), &service);

    AnalyticHelper::SetCurrentLocation(LOCATION_NAME::HOME, false);
    EXPECT_TRUE(sink().events.empty()) << "a screen change with no popup set is not reported";
    AnalyticHelper::SetCurrentLocation(LOCATION_NAME::SHOP, true);
    EXPECT_EQ(LastEvent().name, "screen");
    EXPECT_EQ(ValueOf(LastEvent().params, "item_name"), AnalyticsValue(std::string("SHOP")));

    AnalyticHelper::Button_Click("shop_ball");
    EXPECT_EQ(ValueOf(LastEvent().params, "location"), AnalyticsValue(std::string("SHOP")));

    // LastEvent() would still return the earlier click if nothing were sent, so the number of
    // events is compared instead.
    std::size_t before = sink().events.size();
    AnalyticHelper::SetCurrentLocation(LOCATION_NAME::POPUP_CLOSE, true);
    EXPECT_EQ(sink().events.size(), before) << "closing the popup is not a screen";
    AnalyticHelper::Button_Click("home_shop");
    EXPECT_EQ(ValueOf(LastEvent().params, "location"), AnalyticsValue(std::string("HOME")));
}

// An event needs no service, but a location change and both session calls do. Each of those three
// logs one "no service" line and returns without an event or a stored session number.
TEST_F(AnalyticEventsTest, WithoutTheServiceEventsStillComposeAndSessionsLogAndDrop) {
    ASSERT_FALSE(AnalyticHelper::instance);
    engine::LogCapture log;
    AnalyticHelper::Button_Click("home_home");
    EXPECT_EQ(ValueOf(LastEvent().params, "location"), AnalyticsValue(std::string("POPUP_CLOSE")));
    AnalyticHelper::SetCurrentLocation(LOCATION_NAME::SHOP, true);
    AnalyticHelper::IncreaseSession();
    AnalyticHelper::GameLoaded(true);
    // The one event is the button click.
    EXPECT_EQ(sink().events.size(), 1u);
    EXPECT_EQ(log.Count("AnalyticHelper: no service"), 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Session_ID"));
}

}  // namespace
