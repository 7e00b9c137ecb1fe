/*
 * Checks the text forms used by the save: lists joined with "|", numbers, booleans and date-times.
 * Values are written and read back, and malformed text must raise SaveTextError, with the key in
 * the message where a key is passed. Times are seconds counted from 1970 as plain clock readings,
 * with no zone applied.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataText.h"

namespace {

using namespace save_text;

// An empty text is an empty list, not a list with one empty element, while an empty element
// between two separators is kept.
TEST(SaveText, ListsJoinWithoutOuterSeparators) {
    EXPECT_EQ(IntListText({}), "");
    EXPECT_EQ(IntListText({7}), "7");
    EXPECT_EQ(IntListText({1, 2, 30}), "1|2|30");
    EXPECT_EQ(SplitList(""), std::vector<std::string>{});
    EXPECT_EQ(SplitList("a.mp3"), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(SplitList("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ParseIntList("1|2|30", "list"), (std::vector<int>{1, 2, 30}));
}

TEST(SaveText, UnreadableNumbersThrowNamingTheKey) {
    // Number lists are stricter than SplitList: empty elements, spaces and fractions are refused,
    // and 99999999999 does not fit a 32-bit int.
    for (const char* bad : {"1||2", "1|", "|1", "1|x", "1| 2", "1|2.5", "99999999999"}) {
        try {
            ParseIntList(bad, "UnlockedBall");
            ADD_FAILURE() << bad << " was read";
        } catch (const SaveTextError& e) {
            EXPECT_NE(std::string(e.what()).find("UnlockedBall"), std::string::npos) << e.what();
        }
    }
    for (const char* bad : {"", "1,5", "abc", "1e", "nan", "inf"})
        EXPECT_THROW(ParseNumber(bad, "t"), SaveTextError) << bad;
    EXPECT_THROW(ParseBool("yes", "b"), SaveTextError);
    EXPECT_TRUE(ParseBool("TRUE", "b"));
    EXPECT_FALSE(ParseBool("false", "b"));
}

// With ten digits before the point, fifteen digits leave five after it: .123456789 is written as
// .12346. That is off by about 0.000003, inside the 1e-5 allowed below.
TEST(SaveText, TimeStampsKeepFifteenDigitsAndMidnightsAreWhole) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1804636800.0, "1804636800"},
        {1804636800.25, "1804636800.25"},
        {1804636800.123456789, "1804636800.12346"},
        {-86400, "-86400"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text);
        EXPECT_NEAR(ParseNumber(c.text, "t"), c.value, 1e-5);
    }
}

TEST(SaveText, NumbersIgnoreADecimalCommaLocale) {
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = before ? before : "C";
    // A failed setlocale leaves the locale unchanged, so nothing needs restoring before the skip.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_DOUBLE_EQ(ParseNumber("0.5", "t"), 0.5);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(SaveText, DateTimesAreClockReadings) {
    // The time base counts clock readings: no zone is applied either way.
    DateTime d = ParseIsoDateTime("2020-01-01T00:00:00.000Z");
    // The offsets below change nothing: +07:00, -0500 and no suffix give the same reading as Z.
    EXPECT_DOUBLE_EQ(PlayerData::DTimeToUTime(d), 1577836800.0);
    EXPECT_EQ(ParseIsoDateTime("2020-01-01T00:00:00+07:00"), d);
    EXPECT_EQ(ParseIsoDateTime("2020-01-01T00:00:00-0500"), d);
    EXPECT_EQ(ParseIsoDateTime("2020-01-01T00:00:00"), d);
    // 10:30:15.5 is 37815.5 seconds after that midnight.
    EXPECT_DOUBLE_EQ(PlayerData::DTimeToUTime(ParseIsoDateTime("2020-01-01T10:30:15.5Z")), 1577874615.5);
    // The form is checked to the last character and the values against the calendar: month 13, 30
    // February and hour 24 fail, as do a bare point, a one-digit offset and trailing text.
    for (const char* bad : {"", "2020-01-01", "2020-13-01T00:00:00Z", "2020-02-30T00:00:00Z",
                            "2020-01-01T24:00:00Z", "2020-01-01T00:00:00.Z", "2020-01-01T00:00:00+7",
                            "2020-01-01T00:00:00Zjunk", "2020-01-01 00:00:00"})
        EXPECT_THROW(ParseIsoDateTime(bad), SaveTextError) << bad;
}

TEST(SaveText, SecondsRoundTripThroughDateTimes) {
    const double stamp = 1804680000.1234567;  // 2027-03-10 12:00:00.1234567
    DateTime d = PlayerData::UTimeToDTime(stamp);
    EXPECT_EQ(DateTimeText(d), "2027-03-10 12:00:00");
    // Near 1.8e9 neighbouring doubles are about 2.4e-7 apart, so an exact match can't be expected.
    // The text form above drops the fraction.
    EXPECT_NEAR(PlayerData::DTimeToUTime(d), stamp, 1e-6);
    EXPECT_EQ(DateTimeText(PlayerData::UTimeToDTime(0)), "1970-01-01 00:00:00");
}

// A stamp a date-time cannot count is unreadable, never a conversion out of range.
TEST(SaveText, SecondsBeyondADateTimeAreRefused) {
    const double last = 899999999999.5;  // just inside the bound
    // The bound holds on both sides of zero and is exclusive: 899999999999.5 passes, 9e11 does
    // not.
    for (double fine : {0.0, -1.5, 1804680000.5, last, -last}) {
        EXPECT_NO_THROW(FromSeconds(fine)) << fine;
        EXPECT_NO_THROW(DateTimeText(FromSeconds(fine))) << fine;
        EXPECT_DOUBLE_EQ(ParseTime(NumberText(fine), "t"), fine);
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {9e11, -9e11, 922337203686.0, 1.79868e+19, -1e300, inf, -inf,
                       std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(FromSeconds(bad), SaveTextError) << bad;
    // Saved text meets the same bound, and the error names the key. 1e309 is already too large for
    // a double.
    for (const char* bad : {"1.79868e+19", "900000000000", "-1e300", "1e309"}) {
        try {
            ParseTime(bad, "CheckDailyGiftTime");
            ADD_FAILURE() << bad << " was read";
        } catch (const SaveTextError& e) {
            EXPECT_NE(std::string(e.what()).find("CheckDailyGiftTime"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
