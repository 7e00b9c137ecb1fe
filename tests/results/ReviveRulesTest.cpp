// The revive offer's configuration rules: prices, which buttons, the countdown's length.
#include "ResultsFixture.h"
#include "data/ContinuePrices.h"
#include "run/GameController.h"
#include "ui/ContinuePlay.h"

namespace results_test {
namespace {

TEST(ContinuePricesTest, ParseOrTheDefaultList) {
    // ContinuePrices::Parse takes a list whole or not at all: a single bad entry, such as a
    // letter, a fraction, a minus sign, a leading space, an empty last entry or a number too large
    // for int, brings back the full default list. "2|x|11" gives five prices, not 2 and 11. Zero
    // is a valid price.
    const std::vector<int> fallback{2, 5, 11, 15, 25};
    struct Case {
        const char* text;
        std::vector<int> prices;
    };
    const Case cases[] = {
        {"2|5|11|15|25", fallback}, {"3", {3}},
        {"0|4|9", {0, 4, 9}},       {"", fallback},
        {"2|x|11", fallback},       {"2|5|", fallback},
        {"-1|5", fallback},         {"2.5|5", fallback},
        {" 2|5", fallback},         {"99999999999|5", fallback},
    };
    for (const Case& c : cases) EXPECT_EQ(ContinuePrices::Parse(c.text), c.prices) << '"' << c.text << '"';
}

class ReviveRules : public SaveWorld {};

TEST_F(ReviveRules, RunAndPopupAgreeOnABadList) {
    // The run must count the list after the fallback. Counting the raw text "2|oops" would give 2
    // entries while the popup works with 5.
    SetConfig(RemoteKey::Continues, std::string("2|oops"));
    EXPECT_EQ(GameController::ContinueEntries(), 5) << "the default list's five entries";
    SetConfig(RemoteKey::Continues, std::string("4|8|16"));
    EXPECT_EQ(GameController::ContinueEntries(), 3);
}

TEST_F(ReviveRules, Offers) {
    struct Case {
        const char* what;
        int withoutDiamond, onlyDiamondFrom, adsBefore;
        int continueCount, price;
        bool video, diamond;
    };
    // continueCount starts at 0 while onlyDiamondFrom counts from 1, so with 3 a count of 1 still
    // offers both and a count of 2, the third continue, offers diamonds only. withoutDiamond at 1
    // overrides that threshold: a count of 3 still gets the video.
    const Case cases[] = {
        {"defaults: video only", 1, 3, 0, 0, 2, true, false},
        {"defaults, later continue", 1, 3, 0, 3, 15, true, false},
        {"both on continue 1", 0, 3, 0, 0, 2, true, true},
        {"both on continue 2", 0, 3, 0, 1, 5, true, true},
        {"diamonds only from continue 3", 0, 3, 0, 2, 11, false, true},
        {"diamonds only from the first when set to 1", 0, 1, 0, 0, 2, false, true},
        {"a price of 0 offers the video alone", 0, 3, 0, 0, 0, true, false},
        {"video only before diamonds only", 0, 3, 1, 1, 5, true, false},
        {"video only switch does not beat diamonds only", 0, 3, 1, 2, 11, false, true},
    };
    for (const Case& c : cases) {
        SetConfig(RemoteKey::ShowContinueWithoutDiamond, c.withoutDiamond);
        SetConfig(RemoteKey::StartShowContinueOnlyDiamond, c.onlyDiamondFrom);
        SetConfig(RemoteKey::ActiveShowContinueOnlyAdsBeforeShowContinueOnlyDiamond, c.adsBefore);
        ContinuePlay::Offer offer = ContinuePlay::OfferFor(c.continueCount, c.price);
        EXPECT_EQ(offer.video, c.video) << c.what;
        EXPECT_EQ(offer.diamond, c.diamond) << c.what;
    }
}

TEST_F(ReviveRules, WaitTimeIsAtLeastOneSecond) {
    // Values below 1 are raised to 1, so 0 and -5 both give 1; values from 1 up pass unchanged.
    const std::pair<int, int> cases[] = {{3, 3}, {1, 1}, {0, 1}, {-5, 1}, {10, 10}};
    for (auto [configured, used] : cases) {
        SetConfig(RemoteKey::ContinueWaitTime, configured);
        EXPECT_EQ(ContinuePlay::WaitTime(), used) << configured;
    }
}

}  // namespace
}  // namespace results_test
