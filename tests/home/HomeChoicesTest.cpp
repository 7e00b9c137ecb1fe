// What the home screen chooses on its own: the version check, the sale on show and when its
// window opens by itself.
#include "HomeFixture.h"
#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "ui/SaleShop.h"

namespace hometest {
namespace {

// One row of the version table: newer is what IsNewVersion must return for last set against own.
struct VersionCase {
    const char *last, *own;
    bool newer;
};

TEST(HomeVersion, NewerOnlyWhenBothParseAsTwoToFourNumbers) {
    // Parts compare as numbers, so 1.10 beats 1.9 although it sorts lower as text. A text that
    // does not parse gives false on either side, so a garbled version never counts as an update.
    const VersionCase cases[] = {
        {"1.10", "1.9", true},       {"1.9", "1.10", false},   {"1.2", "1.2.0", false},
        {"1.2.1", "1.2", true},      {"2.0.0.1", "2.0", true}, {"2", "1.0", false},
        {"1.2.3.4.5", "1.0", false}, {"1.x", "1.0", false},    {"", "1.0", false},
        {"1..2", "1.0", false},      {"-1.2", "1.0", false},   {"3.0", "not a version", false},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(HomeController::IsNewVersion(c.last, c.own), c.newer) << c.last << " against " << c.own;
}

GlobalSaleItem Global(const std::string& name, double start, double end, Currency earn) {
    GlobalSaleItem s;
    s.PackName = name;
    s.StartTime = start;
    s.EndTime = end;
    s.EarnType = earn;
    return s;
}

SpecialOfferItem Offer(const std::string& name, int loginDay, int hours) {
    SpecialOfferItem s;
    s.PackName = name;
    s.LoginDay = loginDay;
    s.Hours = hours;
    s.EarnType = Currency::GOLD;
    return s;
}

class HomeSale : public HomeFlow {
protected:
    // The clock is read only after the launch has run, so every sale window in these tests is laid
    // out around the moment the home is ready.
    void SetUp() override {
        HomeFlow::SetUp();
        LaunchHome();
        now = PlayerData::Now();
    }
    // The sale lists and the chosen sale are static and would outlast this test's launch, so they
    // are emptied here before the next test starts.
    void TearDown() override {
        GSetting::ListGlobalSale.clear();
        GSetting::ListSpecialOffer.clear();
        GSetting::saleItem.reset();
        HomeFlow::TearDown();
    }
    bool SaleButtonShown() const { return HomeController::Instance->btnSale->gameObject().activeSelf(); }
    static bool SaleWindowOpen() { return SaleShop::Instance && SaleShop::Instance->isOpen(); }
    double now = 0;
};

TEST_F(HomeSale, AGlobalSaleInItsWindowIsShownWithItsEnd) {
    // The first sale ended an hour ago and the second has an hour left. The ended one stands
    // first, so taking the front of the list would fail.
    GSetting::ListGlobalSale = {Global("past", now - 7200, now - 3600, Currency::GOLD),
                                Global("running", now - 60, now + 3600, Currency::GOLD)};
    HomeController::Instance->LoadSale();
    ASSERT_TRUE(GSetting::saleItem);
    EXPECT_EQ(GSetting::saleItem->PackName, "running");
    EXPECT_EQ(GSetting::saleType, SaleType::GLOBAL_SALE);
    EXPECT_DOUBLE_EQ(GSetting::saleItem->EndCheck, now + 3600);
    EXPECT_TRUE(SaleButtonShown());
}

TEST_F(HomeSale, AVipSaleForAVipPlayerGivesWayToTheOfferOfTheLoginDay) {
    PlayerData::Instance->SetVIP(true);
    const int day = AchievementData::GetInt(AchievementType::LOGIN_DAY);
    GSetting::ListGlobalSale = {Global("vip", now - 60, now + 3600, Currency::VIP)};
    // The VIP sale is inside its window, so only the player's VIP state can rule it out. The offer
    // for the wrong day comes first to show that the login day is matched.
    GSetting::ListSpecialOffer = {Offer("other day", day + 1, 24), Offer("today", day, 24)};
    HomeController::Instance->LoadSale();
    ASSERT_TRUE(GSetting::saleItem);
    EXPECT_EQ(GSetting::saleItem->PackName, "today");
    EXPECT_EQ(GSetting::saleType, SaleType::SPECIAL_OFFER);
    // An offer has no end of its own: it runs from the day's first login, here 24 * 3600 = 86400
    // seconds.
    EXPECT_DOUBLE_EQ(GSetting::saleItem->EndCheck, PlayerData::Instance->FirstLoginTimeInDay + 24 * 3600.0);
}

TEST_F(HomeSale, AnOfferOlderThanItsHoursIsDroppedAndTheButtonHides) {
    const int day = AchievementData::GetInt(AchievementType::LOGIN_DAY);
    GSetting::ListSpecialOffer = {Offer("short", day, 0)};
    Run(1.0);  // more than 0 hours since the day's first login
    HomeController::Instance->LoadSale();
    EXPECT_FALSE(GSetting::saleItem);
    EXPECT_TRUE(log_.Contains("Set Null"));
    EXPECT_FALSE(SaleButtonShown());
}

TEST_F(HomeSale, OnTheSecondVisitTheWindowOpensByItselfButNeverAfterAGrant) {
    AchievementData::SetInt(AchievementType::LOAD_HOME_IN_DAY, 2);
    GSetting::ListGlobalSale = {Global("running", now - 60, now + 3600, Currency::GOLD)};
    // False holds back only the window; the sale is still chosen and its button shown.
    HomeController::Instance->LoadSale(false);  // the re-choose after a sale grant
    EXPECT_FALSE(SaleWindowOpen());
    EXPECT_TRUE(SaleButtonShown());
    HomeController::Instance->LoadSale();
    EXPECT_TRUE(SaleWindowOpen());
    // Closed first, so that a window found open below could only come from the third visit's
    // LoadSale.
    SaleShop::Instance->BtnCloseSub_Click();
    Run(1.0);
    AchievementData::SetInt(AchievementType::LOAD_HOME_IN_DAY, 3);
    HomeController::Instance->LoadSale();
    EXPECT_FALSE(SaleWindowOpen()) << "only the day's second visit";
}

TEST_F(HomeSale, TheCountdownHidesTheButtonWhenTheSaleEnds) {
    // With two seconds to go, 1.1 s of steps leave about 0.9 s on the countdown, and 2.5 s more
    // take it well past the end.
    GSetting::ListGlobalSale = {Global("ending", now - 60, now + 2, Currency::GOLD)};
    HomeController::Instance->LoadSale();
    ASSERT_TRUE(SaleButtonShown());
    Run(1.1);
    EXPECT_TRUE(SaleButtonShown());
    EXPECT_NE(HomeController::Instance->lbSaleTime->text, "00 : 00 : 00");
    Run(2.5);
    EXPECT_FALSE(SaleButtonShown());
}

}  // namespace
}  // namespace hometest
