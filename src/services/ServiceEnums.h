#pragma once
// Enumerations of the advertisement and analytics services. Their names are what the events
// report (EnumName), so they are spelled as the events need them.

#include <array>
#include <string_view>

#include "data/EnumTable.h"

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
struct EnumTable<LOCATION_NAME> {
    static constexpr std::array<std::string_view, 22> names = {
        "POPUP_CLOSE",
        "HOME",
        "SETTINGS",
        "ACHIEVEMENT",
        "SHOP",
        "LEADERBOARD",
        "FREE_GIFT",
        "BALL_LIST",
        "PREPARE_GAME",
        "RESULT_GAME",
        "CONTINUE_GAME",
        "TIPS",
        "DAILY_GIFT",
        "LANGUAGE_SELECTION",
        "SELECT_LOCALSONG",
        "RATE_US",
        "ACHIEVEMENT_POPUP",
        "CREDIT",
        "LOADING_GAME",
        "DOWNLOAD_SONG",
        "PLAY_GAME",
        "UNLOCK_PUSH_SONG",
    };
};

template <>
struct EnumTable<Click_Show> {
    static constexpr std::array<std::string_view, 4> names = {"request", "click", "show", "finish"};
};

template <>
struct EnumTable<VIDEOREWARD> {
    static constexpr std::array<std::string_view, 18> names = {
        "BUY_ITEM",     "UNLOCK_BALL", "UNLOCK_ROAD",     "UNLOCK_THEME",     "UNLOCK_SONG",
        "CONTINUE",     "GET_DIAMOND", "X2_DIAMOND",      "TRYPLAY",          "TRYPLAY_REPLAY",
        "MISTERY_OPEN", "MISTERY_X2",  "NEW_SONG_UNLOCK", "SKIPABLE_ENDGAME", "SKIPABLE",
        "X2_CHALLENGE", "TEST",        "X2_NOTE_EVENT",
    };
};

template <>
struct EnumTable<SONG_STATUS> {
    static constexpr std::array<std::string_view, 6> names = {"song_fail",  "song_start",   "song_end",
                                                              "song_retry", "song_revival", "song_result"};
};

template <>
struct EnumTable<SONG_PLAY_COST> {
    static constexpr std::array<std::string_view, 5> names = {"None", "Diamonds", "RewardVideo", "Live",
                                                              "Free"};
};
