#pragma once
// Enumerations of the advertisement and analytics services. Their names are what the events
// report (EnumName), so they are spelled as the events need them.

#include "data/Enums.h"

// A screen or popup, for the "location" parameter. POPUP_CLOSE: no popup.
enum class LOCATION_NAME {
    POPUP_CLOSE = 0,
    HOME = 1,
    SETTINGS = 2,
    ACHIEVEMENT = 3,
    SHOP = 4,
    LEADERBOARD = 5,
    FREE_GIFT = 6,
    BALL_LIST = 7,
    PREPARE_GAME = 8,
    RESULT_GAME = 9,
    CONTINUE_GAME = 10,
    TIPS = 11,
    DAILY_GIFT = 12,
    LANGUAGE_SELECTION = 13,
    SELECT_LOCALSONG = 14,
    RATE_US = 15,
    ACHIEVEMENT_POPUP = 16,
    CREDIT = 17,
    LOADING_GAME = 18,
    DOWNLOAD_SONG = 19,
    PLAY_GAME = 20,
    UNLOCK_PUSH_SONG = 21,
};

// A step of an advertisement.
enum class Click_Show { request = 0, click = 1, show = 2, finish = 3 };

// Why a rewarded video is asked for.
enum class VIDEOREWARD {
    BUY_ITEM = 0,
    UNLOCK_BALL = 1,
    UNLOCK_ROAD = 2,
    UNLOCK_THEME = 3,
    UNLOCK_SONG = 4,
    CONTINUE = 5,
    GET_DIAMOND = 6,
    X2_DIAMOND = 7,
    TRYPLAY = 8,
    TRYPLAY_REPLAY = 9,
    MISTERY_OPEN = 10,
    MISTERY_X2 = 11,
    NEW_SONG_UNLOCK = 12,
    SKIPABLE_ENDGAME = 13,
    SKIPABLE = 14,
    X2_CHALLENGE = 15,
    TEST = 16,
    X2_NOTE_EVENT = 17,
};

// The event name of the generic song event.
enum class SONG_STATUS {
    song_fail = 0,
    song_start = 1,
    song_end = 2,
    song_retry = 3,
    song_revival = 4,
    song_result = 5,
};

// What a run cost.
enum class SONG_PLAY_COST { None = 0, Diamonds = 1, RewardVideo = 2, Live = 3, Free = 4 };

template <>
struct EnumNames<LOCATION_NAME> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<Click_Show> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<VIDEOREWARD> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<SONG_STATUS> {
    static std::span<const std::string_view> All();
};
template <>
struct EnumNames<SONG_PLAY_COST> {
    static std::span<const std::string_view> All();
};
