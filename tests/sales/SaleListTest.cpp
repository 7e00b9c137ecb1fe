// The sale lists of the configuration: every element is read on its own, a bad one is refused
// with a log line naming what is wrong, and the good ones around it are kept in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "results/ResultsFixture.h"

namespace sales_test {
namespace {

// Builds a row in which every key shared by both lists is valid, so a test that removes or
// replaces one key knows the refusal comes from that key. The time range and the login day are
// left to Sale and Offer.
nlohmann::json Pack(const std::string& name) {
    return {{"PackName", name},    {"SalePercent", 40},   {"PriceOld", 4.99},   {"PriceIdOld", "old"},
            {"PriceNew", 2.99},    {"PriceIdNew", "new"}, {"EarnType", "GOLD"}, {"Earn", 1000},
            {"BonusType", "NONE"}, {"Bonus", 0},          {"Hours", 24}};
}

// The two times are written in different forms on purpose, one in UTC with Z and one with an
// offset of +07:00. A row from here is kept only if both forms can be read; the end is 17:00 UTC
// on 19 March.
nlohmann::json Sale(const std::string& name) {
    nlohmann::json j = Pack(name);
    j["StartTime"] = "2027-03-01T00:00:00.000Z";
    j["EndTime"] = "2027-03-20T00:00:00+07:00";
    return j;
}

nlohmann::json Offer(const std::string& name, int day) {
    nlohmann::json j = Pack(name);
    j["LoginDay"] = day;
    return j;
}

class SaleLists : public results_test::SaveWorld {
protected:
    // The lists are static and outlive the fixture, so rows loaded by one test would still be
    // there in the next one without this.
    ~SaleLists() override {
        GSetting::ListGlobalSale.clear();
        GSetting::ListSpecialOffer.clear();
    }
    // Takes plain text and not JSON values, so that a test can also store a text that is cut short
    // or is not a list. It must run before LoadSales.
    void Configure(const std::string& sales, const std::string& offers) {
        SetConfig(RemoteKey::GlobalSales, sales);
        SetConfig(RemoteKey::SpecialOffers, offers);
    }
    static std::vector<std::string> SaleNames() {
        std::vector<std::string> names;
        for (const auto& s : GSetting::ListGlobalSale) names.push_back(s.PackName);
        return names;
    }
};

// Seven rows with one fault each and one row that is no object stand between two good sales. A
// loader that stopped at the first fault would lose "last", and one that let a bad row through
// would show its name in SaleNames.
TEST_F(SaleLists, ABadRowIsRefusedWithALogLineAndTheGoodOnesAreKept) {
    struct Bad {
        const char* key;
        nlohmann::json value;  // null: the key is removed
        const char* logged;
    };
    const Bad bads[] = {
        {"PackName", nullptr, "sale entry without \"PackName\""},
        {"Earn", "1000", "sale \"Earn\" is not a number"},
        {"EarnType", "gold", "no currency gold"},
        {"BonusType", "COINS", "no currency COINS"},
        {"EndTime", "next week", "sale \"EndTime\""},
        {"PriceNew", -2.99, "sale \"PriceNew\" is negative"},
        {"Earn", -5, "sale \"Earn\" is negative"},
    };
    nlohmann::json sales = nlohmann::json::array({Sale("first")});
    for (const Bad& b : bads) {
        nlohmann::json row = Sale(std::string("bad ") + b.key);
        if (b.value.is_null())
            row.erase(b.key);
        else
            row[b.key] = b.value;
        sales.push_back(row);
    }
    sales.push_back(42);  // not an object
    sales.push_back(Sale("last"));
    // The offer that loses its day sits in the middle, so "day 5" has to move up from entry 1 + 1
    // to index 1 of the loaded list.
    nlohmann::json offers = nlohmann::json::array({Offer("day 2", 2), Offer("no day", 3), Offer("day 5", 5)});
    offers[1].erase("LoginDay");
    Configure(sales.dump(), offers.dump());

    save->LoadSales();
    EXPECT_EQ(SaleNames(), (std::vector<std::string>{"first", "last"}));
    ASSERT_EQ(GSetting::ListSpecialOffer.size(), 2u);
    EXPECT_EQ(GSetting::ListSpecialOffer[1].PackName, "day 5");
    EXPECT_EQ(GSetting::ListSpecialOffer[1].LoginDay, 5);
    // Entries are counted from 0 in the log and "first" is entry 0, so bads[0] is entry 1 and the
    // bare number 42 is entry 8.
    for (std::size_t i = 0; i < std::size(bads); ++i) {
        const std::string line = "GlobalSales entry " + std::to_string(i + 1) + " refused";
        EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_TRUE(log.Contains(bads[i].logged)) << bads[i].logged;
    }
    EXPECT_TRUE(log.Contains("GlobalSales entry " + std::to_string(std::size(bads) + 1) +
                             " refused: sale entry is not an object"));
    EXPECT_TRUE(log.Contains("SpecialOffers entry 1 refused: sale entry without \"LoginDay\""));
}

TEST_F(SaleLists, AListThatIsNoListLeavesTheOtherListAlone) {
    // The text is valid JSON, but an object where a list is expected; the second half of the test
    // uses text that cannot be parsed at all. Both end in the same log line.
    Configure("{\"PackName\":\"alone\"}", nlohmann::json::array({Offer("kept", 1)}).dump());
    save->LoadSales();
    EXPECT_TRUE(GSetting::ListGlobalSale.empty());
    ASSERT_EQ(GSetting::ListSpecialOffer.size(), 1u);
    EXPECT_EQ(GSetting::ListSpecialOffer[0].PackName, "kept");
    EXPECT_TRUE(log.Contains("GlobalSales is not a JSON list"));

    // Drops the offer of the first load, so the empty list expected below does not depend on what
    // a refused text does to older rows.
    GSetting::ListSpecialOffer.clear();
    Configure(nlohmann::json::array({Sale("kept")}).dump(), "[{\"PackName\":");  // cut short
    save->LoadSales();
    EXPECT_EQ(SaleNames(), (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(GSetting::ListSpecialOffer.empty());
    EXPECT_TRUE(log.Contains("SpecialOffers is not a JSON list"));
}

}  // namespace
}  // namespace sales_test
