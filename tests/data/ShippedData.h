#pragma once
// The shipped data as the game reads it: the built-in lists under assets/Text, the content
// server's copies under content/config and the song set's own list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "data/ShopItem.h"
#include "data/Song.h"
#include "data/TextParse.h"

namespace shipped {

inline const std::filesystem::path kSource = BEATROLL_SOURCE_DIR;

inline std::optional<std::string> ReadText(const std::string& relative) {
    std::ifstream in(kSource / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One row of content/songs/songs.csv: the songs our song tool makes.
struct SetSong {
    std::string path, name;
    int bpm = 0;
};

inline std::vector<SetSong> SongSet() {
    std::vector<SetSong> out;
    auto lines = Split(ReadText("content/songs/songs.csv").value_or(""), '\n');
    for (size_t i = 1; i < lines.size(); ++i) {
        auto f = Split(lines[i], ',');
        if (f.size() < 3) continue;
        out.push_back({f[0], f[1], ParseInt(f[2]).value_or(0)});
    }
    return out;
}

// The lists that go together: the store reads the song, shop and achievement list of one kind.
struct ListSet {
    const char* label;
    const char* songs;
    const char* shop;
    const char* achievements;
    bool diamond;  // diamond prices and rewards allowed
    bool online;   // a content server copy
};

inline const ListSet kListSets[] = {
    {"built-in, diamonds on", "assets/Text/songconfig.csv", "assets/Text/shopconfig.csv",
     "assets/Text/achievementconfig.csv", true, false},
    {"built-in, diamonds off", "assets/Text/songconfig_coins.csv", "assets/Text/shopconfig_coins.csv",
     "assets/Text/achievementconfig_coins.csv", false, false},
    {"content server", "content/config/songconfig.csv", "content/config/shopconfig.csv",
     "content/config/achievementconfig.csv", false, true},
};

// A list parsed with the game's own reader; the test fails (and the list is empty) when the
// file is missing or any row is bad.
template <class T>
std::vector<T> ParseWith(std::optional<std::vector<T>> (*parse)(const std::string&, std::string*),
                         const char* relative) {
    auto text = ReadText(relative);
    EXPECT_TRUE(text) << relative << " is missing";
    if (!text) return {};
    std::string error;
    auto list = parse(*text, &error);
    EXPECT_TRUE(list) << relative << ": " << error;
    return list.value_or(std::vector<T>{});
}

inline std::vector<Song> Songs(const ListSet& set) {
    return ParseWith<Song>(ParseSongList, set.songs);
}
inline std::vector<ShopItem> Shop(const ListSet& set) {
    return ParseWith<ShopItem>(ParseShopList, set.shop);
}
inline std::vector<Achievement> Achievements(const ListSet& set) {
    return ParseWith<Achievement>(ParseAchievementList, set.achievements);
}

}  // namespace shipped
