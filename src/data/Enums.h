/*
 * Pairs each enumeration with an array of its names, so that a value can serve as an index and a
 * name can be turned back into a value. EnumName and ParseEnum reach the names through EnumNames,
 * whose general form returns the array in EnumTable. This works only while the numbers run from 0
 * without gaps and each array follows the same order. A new value therefore belongs at the end,
 * with its name added in the same place.
 */
#pragma once
// The enumerations several subsystems share. Their numbers are fixed: files, configuration
// texts and preferences store them (by name, or by number where noted).

#include <array>
#include <string_view>

#include "data/EnumTable.h"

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
    // The name is part of the preference key, so renaming an entry would start a new counter and
    // leave the old value under the old key.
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
    // Since the number is stored, 4 must go on meaning Korean; inserting a language before it
    // would switch existing players to another one.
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

// Some names also occur in Currency with other numbers: GOLD is 5 here and 1 there, LIVE is 7 here
// and 3 there. A cast between the two changes the meaning.
enum class ShopType { NONE = 0, BALL = 1, ROAD = 2, TREASURE = 3, FREE = 4, GOLD = 5, DIAMON = 6, LIVE = 7 };

enum class SaleType { GLOBAL_SALE = 0, SPECIAL_OFFER = 1 };

enum class LeaderboardType { GLOBAL = 0, FRIEND = 1 };

template <>
struct EnumTable<Currency> {
    // The size must grow with the enumeration: too many names fail to compile, but a missing one
    // compiles and leaves an empty name at the end.
    static constexpr std::array<std::string_view, 17> names = {
        "NONE", "GOLD",  "DIAMOND", "LIVE", "ADS",         "USD",  "LIVE24H", "ROAD", "SONG",
        "BALL", "NOADS", "VIP",     "AV",   "COMING_SOON", "NOTE", "EVENT",   "STAR",
    };
};

template <>
struct EnumTable<AchievementType> {
    // Names are compared whole, so "THREE_STAR" gives 5 and is not confused with
    // "THREE_STAR_JINGLE_BELL" at 16.
    static constexpr std::array<std::string_view, 27> names = {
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
};

template <>
struct EnumTable<GameMode> {
    static constexpr std::array<std::string_view, 2> names = {"NORMAL", "MY_SONG"};
};

template <>
struct EnumTable<LineMode> {
    static constexpr std::array<std::string_view, 2> names = {"THREE", "FOUR"};
};

template <>
struct EnumTable<Language> {
    static constexpr std::array<std::string_view, 12> names = {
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
};

template <>
struct EnumTable<ShopType> {
    static constexpr std::array<std::string_view, 8> names = {"NONE", "BALL", "ROAD",   "TREASURE",
                                                              "FREE", "GOLD", "DIAMON", "LIVE"};
};

template <>
struct EnumTable<SaleType> {
    static constexpr std::array<std::string_view, 2> names = {"GLOBAL_SALE", "SPECIAL_OFFER"};
};

template <>
struct EnumTable<LeaderboardType> {
    // ParseEnum takes "FRIEND" or "1" for the same value and refuses "2".
    static constexpr std::array<std::string_view, 2> names = {"GLOBAL", "FRIEND"};
};
