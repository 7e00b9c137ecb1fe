// The shipped song lists: every list file is in the form the game writes, and the songs are
// the song set's, priced and graded so that the list can be played through.

#include <algorithm>
#include <map>
#include <set>

#include "ShippedData.h"

using namespace shipped;

namespace {

// Pairs a shipped file with the header its first line must equal and with the parse and write
// round trip for its kind of row.
struct ListFile {
    const char* path;
    const char* header;
    // Re-written by the game's own writer: equal text means nothing is lost on a save.
    std::string (*rewrite)(const std::string& text);
};

// Parses the text and writes the rows back, for one row type. A text that does not parse gives a
// marker instead, so the caller's comparison fails without a separate check. The null argument
// means the parser's reason is not collected here.
template <class T>
std::string Rewrite(const std::string& text,
                    std::optional<std::vector<T>> (*parse)(const std::string&, std::string*),
                    std::string (*write)(const std::vector<T>&)) {
    auto list = parse(text, nullptr);
    return list ? write(*list) : "<bad row>";
}

// Plain functions with one signature let a single table hold three row types, since ListFile
// stores a function pointer without a template parameter.
std::string RewriteSongs(const std::string& t) {
    return Rewrite<Song>(t, ParseSongList, WriteSongList);
}
std::string RewriteShop(const std::string& t) {
    return Rewrite<ShopItem>(t, ParseShopList, WriteShopList);
}
std::string RewriteAchievements(const std::string& t) {
    return Rewrite<Achievement>(t, ParseAchievementList, WriteAchievementList);
}

const ListFile kListFiles[] = {
    {"assets/Text/songconfig.csv", kSongListHeader, RewriteSongs},
    {"assets/Text/songconfig_coins.csv", kSongListHeader, RewriteSongs},
    {"content/config/songconfig.csv", kSongListHeader, RewriteSongs},
    {"assets/Text/shopconfig.csv", kShopListHeader, RewriteShop},
    {"assets/Text/shopconfig_coins.csv", kShopListHeader, RewriteShop},
    {"content/config/shopconfig.csv", kShopListHeader, RewriteShop},
    {"assets/Text/achievementconfig.csv", kAchievementListHeader, RewriteAchievements},
    {"assets/Text/achievementconfig_coins.csv", kAchievementListHeader, RewriteAchievements},
    {"content/config/achievementconfig.csv", kAchievementListHeader, RewriteAchievements},
};

TEST(ShippedLists, EveryFileIsInTheFormTheGameWrites) {
    for (const auto& file : kListFiles) {
        SCOPED_TRACE(file.path);
        auto text = ReadText(file.path);
        ASSERT_TRUE(text);
        // Checked on the whole text first: splitting at LF would leave a CR at the end of the
        // pieces.
        EXPECT_EQ(text->find('\r'), std::string::npos) << "line ends must be plain LF";
        auto lines = Split(*text, '\n');
        // Three pieces is the least a list can give: the header, one row, and the empty piece
        // after the final line feed.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], file.header);
        // File readers stop at the first empty line: one in the middle would hide the rest.
        EXPECT_TRUE(lines.back().empty()) << "the last row must end with a line feed";
        for (size_t i = 1; i + 1 < lines.size(); ++i)
            EXPECT_FALSE(lines[i].empty()) << "empty line " << i + 1;
        EXPECT_EQ(file.rewrite(*text), *text);
    }
}

TEST(ShippedSongs, MainListsHoldExactlyTheSongSet) {
    const auto set = SongSet();
    ASSERT_EQ(set.size(), 12u);
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        const auto songs = Songs(lists);
        // Equal sizes are asserted because the loop indexes both lists with one counter.
        ASSERT_EQ(songs.size(), set.size());
        for (size_t i = 0; i < set.size(); ++i) {
            // Same order too: Level follows the song set's list.
            EXPECT_EQ(songs[i].Path, set[i].path);
            EXPECT_EQ(songs[i].Name, set[i].name);
            EXPECT_EQ(songs[i].Level, static_cast<int>(i) + 1);
        }
    }
}

TEST(ShippedSongs, TheFirstRowIsTheFreeTutorialSong) {
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        const auto songs = Songs(lists);
        // Rows with Level -1 are passed over, so the checks apply to the first row that remains.
        // The iterator is tested before use, as a list of nothing else would give end.
        auto first = std::find_if(songs.begin(), songs.end(), [](const Song& s) { return s.Level != -1; });
        ASSERT_NE(first, songs.end());
        EXPECT_EQ(first->Path, "first_light.mp3");
        EXPECT_EQ(first->Level, 1);
        EXPECT_EQ(first->PriceType, Currency::NONE);
        EXPECT_EQ(first->Difficulty, "EASY");
    }
}

TEST(ShippedSongs, PricesUnlocksAndLabels) {
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        const auto songs = Songs(lists);
        // Holds the paths of the rows already passed. A path is added at the end of the loop body,
        // so a song can name neither itself nor a later one as its unlock.
        std::set<std::string> earlier;
        std::map<Currency, int> count;
        // Zero makes the first gold price positive as well. Songs of other price types may stand
        // between and leave the mark alone: 100, ADS, 200 passes, 100 then 100 fails.
        int lastGold = 0;
        for (const Song& s : songs) {
            SCOPED_TRACE(s.Path);
            ++count[s.PriceType];
            switch (s.PriceType) {
                case Currency::NONE:
                    EXPECT_EQ(s.Price, 0);
                    break;
                case Currency::ADS:
                    EXPECT_EQ(s.Price, 1);
                    break;
                case Currency::GOLD:
                    EXPECT_GT(s.Price, lastGold) << "gold prices rise along the list";
                    lastGold = s.Price;
                    break;
                case Currency::DIAMOND:
                    EXPECT_TRUE(lists.diamond) << "a diamond price while diamonds are off";
                    break;
                case Currency::STAR:
                    // The results screen of the unlocking song unlocks it: 1 to 3 stars there.
                    EXPECT_GE(s.Price, 1);
                    EXPECT_LE(s.Price, 3);
                    // SongUnlock is optional, so it is tested before it is read.
                    EXPECT_TRUE(s.SongUnlock && earlier.count(*s.SongUnlock))
                        << "SongUnlock must name an earlier song of the list";
                    break;
                default:
                    ADD_FAILURE() << "price type " << EnumName(s.PriceType) << " is not for songs";
            }
            if (s.PriceType != Currency::STAR) {
                EXPECT_EQ(s.SongUnlock.value_or(""), "");
            }
            // A locked song can be tried; a free one has nothing to try.
            EXPECT_EQ(s.TryPlay, s.PriceType != Currency::NONE);
            EXPECT_TRUE(s.Label.empty() || s.Label == "HOT" || s.Label == "NEW") << s.Label;
            EXPECT_EQ(s.LabelEnd, "");
            earlier.insert(s.Path);
        }
        EXPECT_GE(count[Currency::NONE], 2);
        EXPECT_GE(count[Currency::ADS], 1);
        EXPECT_EQ(count[Currency::STAR], 1);
        // Integer division: 12 songs give 4, so at least 5 must cost gold.
        EXPECT_GT(count[Currency::GOLD], static_cast<int>(songs.size()) / 3);
    }
}

TEST(ShippedSongs, RunSettingsAreInRange) {
    const auto set = SongSet();
    // Tempos are looked up by path, which ties a list row to its entry in the song set.
    std::map<std::string, int> bpm;
    for (const auto& s : set) bpm[s.path] = s.bpm;
    const std::vector<std::string> grades = {"EASY", "NORMAL", "HARD", "EXPERT"};
    for (const auto& lists : kListSets) {
        SCOPED_TRACE(lists.label);
        auto songs = Songs(lists);
        for (const Song& s : songs) {
            SCOPED_TRACE(s.Path);
            EXPECT_NE(std::find(grades.begin(), grades.end(), s.Difficulty), grades.end()) << s.Difficulty;
            EXPECT_GE(s.Theme, 0);
            EXPECT_LE(s.Theme, 6);
            EXPECT_EQ(s.Volume, 100);
            EXPECT_GE(s.Version, 1);
            if (!lists.online) {
                EXPECT_EQ(s.Version, 1);
            }
            // The three percentages are checked one by one; their sum is not limited here.
            for (int p : {s.BoxPercent1, s.BoxPercent2, s.BoxPercent3}) {
                EXPECT_GE(p, 0);
                EXPECT_LE(p, 100);
            }
            EXPECT_GE(s.MaxBox, 0);
            EXPECT_LE(s.MaxBox, 3) << "one box a road at most";
            // The results screen pays the bonus of the stars reached, not a sum.
            EXPECT_GT(s.StarBonus1, 0);
            EXPECT_LT(s.StarBonus1, s.StarBonus2);
            EXPECT_LT(s.StarBonus2, s.StarBonus3);
            // Eligible for the daily challenge, with room for at least one harder target.
            EXPECT_GT(s.MinChallenge, 0);
            EXPECT_GT(s.ChallengeStep, 0);
            // One full step must fit: a minimum of 50 with a step of 10 needs a maximum of 60 or
            // more.
            EXPECT_LE(s.MinChallenge + s.ChallengeStep, s.MaxChallenge);
        }
        // A faster song is never graded easier than a slower one.
        std::sort(songs.begin(), songs.end(),
                  [&](const Song& a, const Song& b) { return bpm[a.Path] < bpm[b.Path]; });
        // Sorted by tempo, it is enough to compare neighbours, since a rank that does not fall
        // between two of them cannot fall over the whole list.
        for (size_t i = 1; i < songs.size(); ++i) {
            auto rank = [&](const Song& s) {
                // The rank is the position in grades, EASY 0 to EXPERT 3, so the order of that
                // vector is what defines harder.
                return std::find(grades.begin(), grades.end(), s.Difficulty) - grades.begin();
            };
            EXPECT_LE(rank(songs[i - 1]), rank(songs[i])) << songs[i - 1].Path << " vs " << songs[i].Path;
        }
    }
}

TEST(ShippedSongs, OnlineListShowsARefreshAndKeepsTheRest) {
    const auto builtIn = Songs(kListSets[1]);
    const auto online = Songs(kListSets[2]);
    ASSERT_EQ(builtIn.size(), online.size());
    int newer = 0;
    for (size_t i = 0; i < builtIn.size(); ++i) {
        SCOPED_TRACE(online[i].Path);
        EXPECT_GE(online[i].Version, builtIn[i].Version);
        // A true comparison adds 1, so this counts the songs with a raised version.
        newer += online[i].Version > builtIn[i].Version;
        // Works on a copy with the version set back to the built-in one; whatever still differs
        // between the two row texts is a change the online list must not have.
        Song same = online[i];
        same.Version = builtIn[i].Version;
        EXPECT_EQ(same.ToRow(), builtIn[i].ToRow()) << "only the version differs";
    }
    EXPECT_GE(newer, 1) << "a newer version on the server makes the refresh visible";
    EXPECT_EQ(online.front().Version, builtIn.front().Version) << "the tutorial song ships in the app";
}

TEST(ShippedSongs, JsonListMatchesTheCoinList) {
    auto text = ReadText("assets/Text/SongConfig.json");
    ASSERT_TRUE(text);
    std::string error;
    auto json = SongContainer::JsonDecode(*text, &error);
    ASSERT_TRUE(json) << error;
    const auto csv = Songs(kListSets[1]);
    ASSERT_EQ(json->size(), csv.size());
    std::set<std::string> boards;
    for (size_t i = 0; i < csv.size(); ++i) {
        SCOPED_TRACE(csv[i].Path);
        // A copy, so that the unlock can be filled in before the comparison without touching the
        // decoded list.
        Song s = (*json)[i];
        // The board id is the JSON list's own column; the rest must read as the CSV row does.
        EXPECT_TRUE(boards.insert(s.LeaderboardGPGSId).second && !s.LeaderboardGPGSId.empty());
        if (!s.SongUnlock) s.SongUnlock = "";
        EXPECT_EQ(s.ToRow(), csv[i].ToRow());
        EXPECT_EQ(s.Velocity, 1);
    }
}

}  // namespace
