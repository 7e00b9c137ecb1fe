#pragma once
// The enumerations several subsystems share. Their numbers are fixed: files, configuration
// texts and preferences store them (by name, or by number where noted).
//
// EnumName(value) gives the stored name; ParseEnum<E>(text) reads a name or a decimal number
// and refuses anything else (unknown names, out-of-range numbers, signs, spaces), so that a
// row holding such a value fails instead of carrying a made-up one.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The kind of a price or of a reward.
enum class Currency {
    NONE = 0,
    GOLD = 1,
    DIAMOND = 2,
    LIVE = 3,
    ADS = 4,
    USD = 5,
    LIVE24H = 6,
    ROAD = 7,
    SONG = 8,
    BALL = 9,
    NOADS = 10,
    VIP = 11,
    AV = 12,
    COMING_SOON = 13,
    NOTE = 14,
    EVENT = 15,
    STAR = 16,
};

// The persistent counters of the achievement store ("achi-" + name in the preferences).
enum class AchievementType {
    FIRST_CONNECT_SOCIAL = 0,
    TURN_ON_NOTIFICATION = 1,
    SHARE_SONG = 2,
    RATE_FIVE_STAR = 3,
    GET_SCORE = 4,
    THREE_STAR = 5,
    TOTAL_STAR = 6,
    OPEN_MYSTERY = 7,
    COLLECT_GOLD = 8,
    UNLOCK_SONG_BY_GOLD = 9,
    UNLOCK_SONG_BY_DIAMOND = 10,
    UNLOCK_SONG_BY_ADS = 11,
    BUY_BALL = 12,
    BUY_ROAD = 13,
    REVIVE = 14,
    TWO_STAR_JINGLE_BELL = 15,
    THREE_STAR_JINGLE_BELL = 16,
    PLAY_SONG_COUNT = 17,
    SPEND_LIVE = 18,
    SONG_END = 19,
    SONG_START = 20,
    PLAY_COUNT = 21,
    LOGIN_DAY = 22,
    ACTIVE_CHALLENGE = 23,
    LOAD_HOME_IN_DAY = 24,
    NOTE_EVENT = 25,
    NOTE_EVENT_EARN = 26,
};

enum class GameMode { NORMAL = 0, MY_SONG = 1 };

enum class LineMode { THREE = 0, FOUR = 1 };

// Also the column names of the language table; the preference "Language" stores the number.
enum class Language {
    English = 0,
    Spanish = 1,
    French = 2,
    German = 3,
    Korean = 4,
    Russian = 5,
    Japanese = 6,
    Portuguese = 7,
    Vietnamese = 8,
    Indonesian = 9,
    ChineseSimplified = 10,
    ChineseTraditional = 11,
};

enum class ShopType { NONE = 0, BALL = 1, ROAD = 2, TREASURE = 3, FREE = 4, GOLD = 5, DIAMON = 6, LIVE = 7 };

enum class SaleType { GLOBAL_SALE = 0, SPECIAL_OFFER = 1 };

enum class LeaderboardType { GLOBAL = 0, FRIEND = 1 };

// Names of an enumeration whose values run 0..N-1, indexed by value. Specialised for each
// enumeration above (Enums.cpp) and for the configuration keys (RemoteCfg.cpp).
template <class E>
struct EnumNames;

template <>
struct EnumNames<Currency> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<AchievementType> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<GameMode> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<LineMode> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<Language> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<ShopType> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<SaleType> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<LeaderboardType> {
    static std::span<const std::string_view> All();
};

namespace enum_detail {
// The index of text in names: an exact name, or a decimal number below names.size().
std::optional<std::size_t> ParseIndex(std::span<const std::string_view> names, std::string_view text);
}  // namespace enum_detail

template <class E>
std::size_t EnumCount() {
    return EnumNames<E>::All().size();
}

// The stored name of value; empty for a value outside the enumeration.
template <class E>
std::string_view EnumName(E value) {
    auto names = EnumNames<E>::All();
    auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

// Reads a stored name or decimal number; nothing for anything else.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    auto i = enum_detail::ParseIndex(EnumNames<E>::All(), text);
    if (!i) return std::nullopt;
    return static_cast<E>(*i);
}
