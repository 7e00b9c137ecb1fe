/*
 * Keeps the text names of five enums in fixed tables and hands each one out through its EnumNames
 * specialization. The tables hold names without enum values, so position is all that ties a name
 * to a value. The spans point into constants that last for the whole run, so a caller may keep
 * them.
 */
#include "services/ServiceEnums.h"

#include <array>

namespace {

// The written size guards one way only: a 23rd name would not compile, but a removed one would
// leave an empty name at the end.
constexpr std::array<std::string_view, 22> kLocationName = {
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

constexpr std::array<std::string_view, 4> kClickShow = {"request", "click", "show", "finish"};

// The spellings are data and reach callers as they stand, so changing one changes the text they
// get.
constexpr std::array<std::string_view, 18> kVideoReward = {
    "BUY_ITEM",        "UNLOCK_BALL",      "UNLOCK_ROAD", "UNLOCK_THEME",   "UNLOCK_SONG",  "CONTINUE",
    "GET_DIAMOND",     "X2_DIAMOND",       "TRYPLAY",     "TRYPLAY_REPLAY", "MISTERY_OPEN", "MISTERY_X2",
    "NEW_SONG_UNLOCK", "SKIPABLE_ENDGAME", "SKIPABLE",    "X2_CHALLENGE",   "TEST",         "X2_NOTE_EVENT",
};

constexpr std::array<std::string_view, 6> kSongStatus = {"song_fail",  "song_start",   "song_end",
                                                         "song_retry", "song_revival", "song_result"};

constexpr std::array<std::string_view, 5> kSongPlayCost = {"None", "Diamonds", "RewardVideo", "Live", "Free"};

}  // namespace

std::span<const std::string_view> EnumNames<LOCATION_NAME>::All() {
    return kLocationName;
}
std::span<const std::string_view> EnumNames<Click_Show>::All() {
    return kClickShow;
}
std::span<const std::string_view> EnumNames<VIDEOREWARD>::All() {
    return kVideoReward;
}
std::span<const std::string_view> EnumNames<SONG_STATUS>::All() {
    return kSongStatus;
}
std::span<const std::string_view> EnumNames<SONG_PLAY_COST>::All() {
    return kSongPlayCost;
}
