/*
 * Checks how sale records and the note event are read from JSON and turned into GSetting state and
 * countdown texts. The record cases build items straight from the JSON constants, while the others
 * go through a PlayerData made by the fixture. NoteEventTest puts its configuration and counters
 * in place first, and a test then varies the clock, the songs, the counters or the configuration
 * before it calls LoadNoteEvent. Expected times are written as offsets from kMidnight.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SaveFixture.h"
#include "data/LocalizationManager.h"

namespace {

using save_test::kDay;
using save_test::kMidnight;

// SalePercent carries a fraction and EndTime a zone offset, so a test can tell truncation from
// rounding (50.9 gives 50, not 51) and a plain clock reading from a converted one.
constexpr const char* kSale =
    R"({"StartTime":"2027-03-01T00:00:00.000Z","EndTime":"2027-03-20T18:30:00+07:00",
    "PackName":"spring","SalePercent":50.9,"PriceOld":9.99,"PriceIdOld":"old","PriceNew":4.99,"PriceIdNew":"new",
    "EarnType":"GOLD","Earn":5000,"BonusType":"ROAD","Bonus":3,"Hours":0})";
// An offer is tied to a LoginDay and has no StartTime or EndTime. Hours is cut to a whole number
// as well: 12.7 gives 12.
constexpr const char* kOffer = R"({"LoginDay":2,"PackName":"day2","SalePercent":30,"PriceOld":2.99,
    "PriceIdOld":"o","PriceNew":1.99,"PriceIdNew":"n","EarnType":"LIVE24H","Earn":1,"BonusType":"NONE","Bonus":0,
    "Hours":12.7})";

class SalesTest : public save_test::SaveFixture {};

TEST_F(SalesTest, SaleRecordsReadEveryKey) {
    GlobalSaleItem sale(nlohmann::json::parse(kSale));
    // 1 March lies nine days before kMidnight; 20 March 18:30 lies ten days and 18.5 hours after
    // it.
    EXPECT_DOUBLE_EQ(sale.StartTime, kMidnight - 9 * kDay);
    EXPECT_DOUBLE_EQ(sale.EndTime, kMidnight + 10 * kDay + 18.5 * 3600);  // the offset is dropped
    EXPECT_EQ(sale.SalePercent, 50);
    EXPECT_FLOAT_EQ(sale.PriceNew, 4.99f);
    EXPECT_EQ(sale.EarnType, Currency::GOLD);
    EXPECT_EQ(sale.BonusType, Currency::ROAD);
    EXPECT_EQ(sale.Bonus, 3);

    SpecialOfferItem offer(nlohmann::json::parse(kOffer));
    EXPECT_EQ(offer.LoginDay, 2);
    EXPECT_EQ(offer.Hours, 12);
    EXPECT_EQ(offer.EarnType, Currency::LIVE24H);

    // EndCheck is not carried over when a SaleItem is made from an offer: the 123 set here must
    // come out as 0, while the name and hours are kept.
    offer.EndCheck = 123;
    SaleItem shown(offer);
    EXPECT_EQ(shown.PackName, "day2");
    EXPECT_EQ(shown.Hours, 12);
    EXPECT_DOUBLE_EQ(shown.EndCheck, 0);
}

TEST_F(SalesTest, ARecordWithAMissingOrMistypedKeyFails) {
    // Each round parses a fresh copy, so exactly one key is absent when the constructor runs.
    for (const char* key : {"PackName", "EarnType", "Hours", "StartTime"}) {
        auto j = nlohmann::json::parse(kSale);
        j.erase(key);
        EXPECT_THROW(GlobalSaleItem{j}, std::runtime_error) << key;
    }
    struct Case {
        const char* key;
        nlohmann::json value;
    } cases[] = {
        {"Earn", "5000"}, {"EarnType", "gold"}, {"EarnType", "COINS"}, {"EndTime", "soon"}, {"Bonus", 1e12}};
    // A value must have the right type and fit its field: a quoted number, a currency name in the
    // wrong case or unknown, a text that is no date, and 1e12, which is beyond a 32-bit int, all
    // throw.
    for (const auto& c : cases) {
        auto j = nlohmann::json::parse(kSale);
        j[c.key] = c.value;
        EXPECT_THROW(GlobalSaleItem{j}, std::runtime_error) << c.key;
    }
    EXPECT_THROW(SpecialOfferItem{nlohmann::json::parse(kSale)}, std::runtime_error);  // no LoginDay
}

TEST_F(SalesTest, TheBuiltInDefaultsGiveNoSales) {
    PlayerData& pd = MakePlayerData();
    pd.LoadSales();
    // The second call runs on the state the first one left, and both lists must still be empty.
    pd.LoadSales();
    EXPECT_TRUE(GSetting::ListGlobalSale.empty());
    EXPECT_TRUE(GSetting::ListSpecialOffer.empty());
}

// The popup text shows days, hours and minutes once a full day is left, otherwise hours, minutes
// and seconds. The home text shows only the days, or the two largest units below a day. 90061
// seconds are 1 day, 1 hour, 1 minute and 1 second, hence "01 : 01 : 01" and "1 day".
TEST_F(SalesTest, SaleTimeTexts) {
    auto* manager = &engine::GameObject::Create("Localization").AddComponent<LocalizationManager>();
    manager->Build("Key,English\nDay,day\nDays,days\n", "English");
    PlayerData& pd = MakePlayerData();
    struct Case {
        double left;
        const char* popup;
        const char* home;
    } cases[] = {
        {90061, "01 : 01 : 01", "1 day"},     {172800, "02 : 00 : 00", "2 days"},
        {3725, "01 : 02 : 05", "01 : 02"},    {125, "00 : 02 : 05", "02 : 05"},
        {-5, "00 : 00 : 00", "00 : 00 : 00"}, {86400 * 12 + 3600 * 5 + 60 * 7, "12 : 05 : 07", "12 days"},
    };
    for (const auto& c : cases) {
        SaleItem sale;
        // The clock stands at noon, so the end lies c.left seconds ahead. The extra 0.4 must not
        // show in the text, and the negative row must give zeros instead of a minus sign.
        sale.EndCheck = kMidnight + 12 * 3600 + c.left + 0.4;
        GSetting::saleItem = sale;
        EXPECT_EQ(pd.GetSaleTimeString(true), c.popup) << c.left;
        EXPECT_EQ(pd.GetSaleTimeString(false), c.home) << c.left;
    }
}

// ---------------------------------------------------------------- music event

class NoteEventTest : public save_test::SaveFixture {
protected:
    // Baseline for the tests below: three reward steps with one claimed, 17 notes counted, and a
    // window that ends at noon on 10 March. The fixture clock also stands at that noon, so a test
    // that leaves the clock alone runs on the last second of the window.
    NoteEventTest() {
        SetConfig(RemoteKey::NoteEventStartTime, std::string("2027-03-01T00:00:00.000Z"));
        SetConfig(RemoteKey::NoteEventEndTime, std::string("2027-03-10T12:00:00+05:00"));
        SetConfig(RemoteKey::NoteEvent, std::string(R"([{"count":10,"earn":[]},{"count":20,"earn":[]},
            {"count":30,"earn":[{"earnType":"GOLD","earn":100},{"earnType":"SONG","earn":"prize.mp3"}]}])"));
        SetConfig(RemoteKey::SongEvent, std::string(R"([{"path":"prize.mp3","name":"Prize"}])"));
        AchievementData::SetInt(AchievementType::NOTE_EVENT, 17);
        AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 1);
    }
    // The paths s0.mp3, s1.mp3 and so on go straight into the list, bypassing UnlockLevel and its
    // side effects. Three songs are enough for the event, two are not.
    PlayerData& WithSongs(int count) {
        PlayerData& pd = MakePlayerData();
        for (int i = 0; i < count; ++i) pd.UnlockedLevel.push_back("s" + std::to_string(i) + ".mp3");
        return pd;
    }
};

TEST_F(NoteEventTest, TheWindowEndIsStillInside) {
    SetNow(kMidnight + 12 * 3600);
    PlayerData& pd = WithSongs(3);
    pd.LoadNoteEvent();
    EXPECT_TRUE(GSetting::isEventNote);
    EXPECT_DOUBLE_EQ(GSetting::NoteEventEndTime, kMidnight + 12 * 3600);
    // ASSERT stops the test here if no song was set, because the next lines dereference it.
    ASSERT_TRUE(GSetting::EventSongUnlocking);
    EXPECT_EQ(GSetting::EventSongUnlocking->Path, "prize.mp3");
    EXPECT_EQ(GSetting::EventSongUnlocking->Name, "Prize");
    EXPECT_EQ(GSetting::EventSongUnlocking->PriceType, Currency::NOTE);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 17);
}

TEST_F(NoteEventTest, OutsideTheWindowTheCountersStartOver) {
    // One second past the end. isEventNote starts out true below, so the test shows that loading
    // switches it off.
    SetNow(kMidnight + 12 * 3600 + 1);
    PlayerData& pd = WithSongs(3);
    GSetting::isEventNote = true;
    pd.LoadNoteEvent();
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 0);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN), 0);
}

TEST_F(NoteEventTest, AllStepsClaimedEndsTheEventButKeepsTheCounters) {
    // The configuration has three steps, so a claimed count of 3 ends the event although the clock
    // is still inside the window.
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, 3);
    PlayerData& pd = WithSongs(4);
    pd.LoadNoteEvent();
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN), 3);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 17);
}

TEST_F(NoteEventTest, TooFewSongsLeaveEverythingAlone) {
    // This date is before the window, which would reset the counters if it were looked at. The 17
    // that stays, and the start time still at 0, show that the song count is tested first.
    SetNow(kMidnight - 30 * kDay);
    PlayerData& pd = WithSongs(2);
    pd.LoadNoteEvent();
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 17);
    EXPECT_DOUBLE_EQ(GSetting::NoteEventStartTime, 0);
}

TEST_F(NoteEventTest, WithoutASongRewardTheEventSongIsADefaultSong) {
    // Steps without any keys are accepted. No step gives a SONG, so the event still runs, but with
    // a song whose path is empty.
    SetConfig(RemoteKey::NoteEvent, std::string(R"([{},{},{"earn":[{"earnType":"GOLD","earn":100}]}])"));
    PlayerData& pd = WithSongs(3);
    pd.LoadNoteEvent();
    EXPECT_TRUE(GSetting::isEventNote);
    ASSERT_TRUE(GSetting::EventSongUnlocking);
    EXPECT_EQ(GSetting::EventSongUnlocking->Path, "");
}

TEST_F(NoteEventTest, TheBuiltInWindowOfJanuary2020IsOver) {
    // Replaces the whole table, including the keys set in the constructor.
    cfg->RemoteDict = RemoteCfg::BuildDefaults("", "");
    PlayerData& pd = WithSongs(3);
    pd.LoadNoteEvent();
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 0);
}

TEST_F(NoteEventTest, AMalformedDateIsLoggedAndEndsTheStep) {
    SetConfig(RemoteKey::NoteEventEndTime, std::string("next week"));
    PlayerData& pd = WithSongs(3);
    engine::LogCapture log;
    pd.LoadNoteEvent();
    EXPECT_FALSE(GSetting::isEventNote);
    EXPECT_TRUE(log.Contains("next week"));
    // A date that can't be read is not taken as a closed window, so the counters are not reset.
    EXPECT_EQ(AchievementData::GetInt(AchievementType::NOTE_EVENT), 17);
}

}  // namespace
