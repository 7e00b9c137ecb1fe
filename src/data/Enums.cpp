/*
 * Holds names in enum value order and turns text back into an index in such a list. Each All()
 * returns a view of a table with static lifetime, so the span stays valid for the whole run.
 * ParseIndex looks at the first character to choose between a number and a name, and gives nothing
 * when the text fits no entry.
 */
#include "data/Enums.h"

#include <array>
#include <charconv>

namespace {

// The position is the enum value, so kCurrency[2] is the name of Currency::DIAMOND. Swapping two
// entries would give both values the wrong name.
constexpr std::array<std::string_view, 17> kCurrency = {
    "NONE", "GOLD",  "DIAMOND", "LIVE", "ADS",         "USD",  "LIVE24H", "ROAD", "SONG",
    "BALL", "NOADS", "VIP",     "AV",   "COMING_SOON", "NOTE", "EVENT",   "STAR",
};

constexpr std::array<std::string_view, 27> kAchievementType = {
    "FIRST_CONNECT_SOCIAL",
    "TURN_ON_NOTIFICATION",
    "SHARE_SONG",
    "RATE_FIVE_STAR",
    "GET_SCORE",
    "THREE_STAR",
    "TOTAL_STAR",
    "OPEN_MYSTERY",
    "COLLECT_GOLD",
    "UNLOCK_SONG_BY_GOLD",
    "UNLOCK_SONG_BY_DIAMOND",
    "UNLOCK_SONG_BY_ADS",
    "BUY_BALL",
    "BUY_ROAD",
    "REVIVE",
    "TWO_STAR_JINGLE_BELL",
    "THREE_STAR_JINGLE_BELL",
    "PLAY_SONG_COUNT",
    "SPEND_LIVE",
    "SONG_END",
    "SONG_START",
    "PLAY_COUNT",
    "LOGIN_DAY",
    "ACTIVE_CHALLENGE",
    "LOAD_HOME_IN_DAY",
    "NOTE_EVENT",
    "NOTE_EVENT_EARN",
};

constexpr std::array<std::string_view, 2> kGameMode = {"NORMAL", "MY_SONG"};
constexpr std::array<std::string_view, 2> kLineMode = {"THREE", "FOUR"};

constexpr std::array<std::string_view, 12> kLanguage = {
    "English",
    "Spanish",
    "French",
    "German",
    "Korean",
    "Russian",
    "Japanese",
    "Portuguese",
    "Vietnamese",
    "Indonesian",
    "ChineseSimplified",
    "ChineseTraditional",
};

// The entry at 6 is spelled DIAMON, so the text "DIAMOND", valid for Currency, finds nothing here.
constexpr std::array<std::string_view, 8> kShopType = {"NONE", "BALL", "ROAD",   "TREASURE",
                                                       "FREE", "GOLD", "DIAMON", "LIVE"};
constexpr std::array<std::string_view, 2> kSaleType = {"GLOBAL_SALE", "SPECIAL_OFFER"};
constexpr std::array<std::string_view, 2> kLeaderboardType = {"GLOBAL", "FRIEND"};

}  // namespace

std::span<const std::string_view> EnumNames<Currency>::All() {
    return kCurrency;
}
std::span<const std::string_view> EnumNames<AchievementType>::All() {
    return kAchievementType;
}
std::span<const std::string_view> EnumNames<GameMode>::All() {
    return kGameMode;
}
std::span<const std::string_view> EnumNames<LineMode>::All() {
    return kLineMode;
}
std::span<const std::string_view> EnumNames<Language>::All() {
    return kLanguage;
}
std::span<const std::string_view> EnumNames<ShopType>::All() {
    return kShopType;
}
std::span<const std::string_view> EnumNames<SaleType>::All() {
    return kSaleType;
}
std::span<const std::string_view> EnumNames<LeaderboardType>::All() {
    return kLeaderboardType;
}

namespace enum_detail {

std::optional<std::size_t> ParseIndex(std::span<const std::string_view> names, std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() >= '0' && text.front() <= '9') {
        // The whole text must be the number ("1x" is refused), and it must name a value.
        std::size_t value = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        // With the 17 currency names "16" gives 16 and "17" is refused. A number too large for
        // size_t sets err and is refused too.
        if (err != std::errc() || end != text.data() + text.size() || value >= names.size())
            return std::nullopt;
        return value;
    }
    // A sign or a space in front also leads here, since only a leading digit means a number; "-1"
    // then equals no name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}

}  // namespace enum_detail
