#pragma once
// One row of the song catalogue. A song is known everywhere by its Path, the file name of its
// music ("name.mp3"); the cache files are named after it.

#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/TextParse.h"

class Song {
public:
    int Level = 0;  // -1: the row's first column was not a number
    std::string Path;
    std::string Name;
    int Price = 0;
    Currency PriceType = Currency::NONE;
    float Velocity = 1;
    int BoxPercent1 = 50, BoxPercent2 = 50, BoxPercent3 = 50;
    int MaxBox = 3;
    std::string Difficulty = "EASY";
    float Volume = 100;
    int Theme = 0;
    int Version = 0;
    int StarBonus1 = 0, StarBonus2 = 0, StarBonus3 = 0;
    int MinChallenge = 0, MaxChallenge = 0, ChallengeStep = 0;
    bool TryPlay = false;
    std::string Label;
    std::string LabelEnd;
    std::optional<std::string> SongUnlock;
    std::optional<std::string> ContentPath;  // never set
    std::string LeaderboardGPGSId;

    // Builds a song from the fields of one catalogue row; nothing (and why) when the row fails.
    static std::optional<Song> FromRow(const std::vector<std::string>& fields, std::string* error = nullptr);
    // The row as the catalogue file writes it (23 values, no line end).
    std::string ToRow() const;
};

// The catalogue file's first line.
extern const char* const kSongListHeader;

// The list file: header skipped, stops at the first empty line; any bad row fails the list.
inline std::optional<std::vector<Song>> ParseSongList(const std::string& text, std::string* error = nullptr) {
    return ParseRows<Song>(text, error);
}
inline std::string WriteSongList(const std::vector<Song>& songs) {
    return WriteRows(kSongListHeader, songs);
}

// The JSON song list: {"songs": [ {...}, ... ]}.
class SongContainer {
public:
    std::vector<Song> songs;
    static std::string JsonEncode(const std::vector<Song>& songs);
    // Nothing (with the reason) when the text is not such a list.
    static std::optional<std::vector<Song>> JsonDecode(const std::string& text, std::string* error = nullptr);
};
