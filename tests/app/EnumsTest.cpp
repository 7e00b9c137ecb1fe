/*
 * Pins the names and numbers of the enumerations to tables written out by hand, so that a renamed,
 * renumbered, added or removed value fails here. One template does the work: it walks a table and
 * converts each row from number to name, from name to value and from number text to value. The
 * round-trip tests only supply the tables, and the last test covers text and numbers that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Enums.h"

namespace {

using Table = std::vector<std::pair<int, const char*>>;

// Every value reads back from its name and from its number, and names itself.
template <class E>
void ExpectRoundTrips(const Table& table) {
    // The count catches a value that was added to the enumeration but not to the table, which the
    // loop alone would miss. ASSERT stops the helper here, because the check after the loop takes
    // the table size as the first unused number.
    ASSERT_EQ(EnumCount<E>(), table.size());
    for (const auto& [number, name] : table) {
        SCOPED_TRACE(name);
        // The value comes from a plain cast of the table's number, so the name lookup is checked
        // without relying on the parser.
        E value = static_cast<E>(number);
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(ParseEnum<E>(name), value);
        EXPECT_EQ(ParseEnum<E>(std::to_string(number)), value);
    }
    // This works because the tables count up from 0 without gaps: 17 currency rows end at 16, so
    // the text "17" must be refused.
    EXPECT_FALSE(ParseEnum<E>(std::to_string(table.size())).has_value()) << "one past the last value";
}

TEST(Enums, CurrencyRoundTrips) {
    ExpectRoundTrips<Currency>({{0, "NONE"},
                                {1, "GOLD"},
                                {2, "DIAMOND"},
                                {3, "LIVE"},
                                {4, "ADS"},
                                {5, "USD"},
                                {6, "LIVE24H"},
                                {7, "ROAD"},
                                {8, "SONG"},
                                {9, "BALL"},
                                {10, "NOADS"},
                                {11, "VIP"},
                                {12, "AV"},
                                {13, "COMING_SOON"},
                                {14, "NOTE"},
                                {15, "EVENT"},
                                {16, "STAR"}});
}

TEST(Enums, AchievementTypeRoundTrips) {
    // The 27 rows run from 0 to 26. A new value put in the middle would shift the numbers after it
    // and fail those rows.
    ExpectRoundTrips<AchievementType>({{0, "FIRST_CONNECT_SOCIAL"},
                                       {1, "TURN_ON_NOTIFICATION"},
                                       {2, "SHARE_SONG"},
                                       {3, "RATE_FIVE_STAR"},
                                       {4, "GET_SCORE"},
                                       {5, "THREE_STAR"},
                                       {6, "TOTAL_STAR"},
                                       {7, "OPEN_MYSTERY"},
                                       {8, "COLLECT_GOLD"},
                                       {9, "UNLOCK_SONG_BY_GOLD"},
                                       {10, "UNLOCK_SONG_BY_DIAMOND"},
                                       {11, "UNLOCK_SONG_BY_ADS"},
                                       {12, "BUY_BALL"},
                                       {13, "BUY_ROAD"},
                                       {14, "REVIVE"},
                                       {15, "TWO_STAR_JINGLE_BELL"},
                                       {16, "THREE_STAR_JINGLE_BELL"},
                                       {17, "PLAY_SONG_COUNT"},
                                       {18, "SPEND_LIVE"},
                                       {19, "SONG_END"},
                                       {20, "SONG_START"},
                                       {21, "PLAY_COUNT"},
                                       {22, "LOGIN_DAY"},
                                       {23, "ACTIVE_CHALLENGE"},
                                       {24, "LOAD_HOME_IN_DAY"},
                                       {25, "NOTE_EVENT"},
                                       {26, "NOTE_EVENT_EARN"}});
    // Name and number of the same counter meet, and its preference key has nothing between.
    EXPECT_EQ(ParseEnum<AchievementType>("PLAY_COUNT"), ParseEnum<AchievementType>("21"));
    // The key is built from the value's name, so renaming the value would also change the key.
    EXPECT_EQ("achi-" + std::string(EnumName(AchievementType::SONG_START)), "achi-SONG_START");
}

TEST(Enums, LanguageRoundTrips) {
    // These names are in mixed case, unlike the other tables, and must come back in exactly this
    // spelling.
    ExpectRoundTrips<Language>({{0, "English"},
                                {1, "Spanish"},
                                {2, "French"},
                                {3, "German"},
                                {4, "Korean"},
                                {5, "Russian"},
                                {6, "Japanese"},
                                {7, "Portuguese"},
                                {8, "Vietnamese"},
                                {9, "Indonesian"},
                                {10, "ChineseSimplified"},
                                {11, "ChineseTraditional"}});
}

TEST(Enums, SmallEnumerationsRoundTrip) {
    ExpectRoundTrips<GameMode>({{0, "NORMAL"}, {1, "MY_SONG"}});
    ExpectRoundTrips<LineMode>({{0, "THREE"}, {1, "FOUR"}});
    // DIAMON is the spelling this enumeration uses, while Currency has DIAMOND. The refusal test
    // below feeds DIAMON to the Currency parser to show that the two are not mixed up.
    ExpectRoundTrips<ShopType>({{0, "NONE"},
                                {1, "BALL"},
                                {2, "ROAD"},
                                {3, "TREASURE"},
                                {4, "FREE"},
                                {5, "GOLD"},
                                {6, "DIAMON"},
                                {7, "LIVE"}});
    ExpectRoundTrips<SaleType>({{0, "GLOBAL_SALE"}, {1, "SPECIAL_OFFER"}});
    ExpectRoundTrips<LeaderboardType>({{0, "GLOBAL"}, {1, "FRIEND"}});
}

// A catalogue row holding any of these must fail rather than carry a made-up value.
TEST(Enums, RefusesUnknownTextAndOutOfRangeNumbers) {
    // The texts cover an empty cell, wrong case, blanks before or after a name or number, signs,
    // the first unused number, trailing letters, hexadecimal, a decimal point, a number too large
    // for 64 bits and a name from another enumeration.
    for (const char* text : {"", "gold", "Gold", "GOLD ", " GOLD", " 1", "1 ", "+1", "-1", "17", "1x", "0x1",
                             "1.0", "99999999999999999999", "DIAMON"}) {
        EXPECT_FALSE(ParseEnum<Currency>(text).has_value()) << '"' << text << '"';
    }
    EXPECT_EQ(ParseEnum<Currency>("007"), Currency::ROAD);  // a decimal number is still a number
    // A number without a name gives an empty text, which no real value has as its name.
    EXPECT_EQ(EnumName(static_cast<Currency>(40)), "");
}

}  // namespace
