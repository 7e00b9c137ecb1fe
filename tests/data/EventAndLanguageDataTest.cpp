// The music-event texts and the language tables the shipped lists need.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "ShippedData.h"
#include "data/CSVReader.h"
#include "data/Enums.h"

using namespace shipped;
using nlohmann::json;

namespace {

// Checks the event texts and language tables against the songs, achievements and enums they refer
// to, reading the files directly instead of going through the game's stores. ParseJson and
// TableKeys record problems with EXPECT and carry on, so the tests assert the shape of what they
// get before indexing into it. The last test gathers the keys needed by the lists and the event
// songs into one map, then looks each of them up in both tables.
json ParseJson(const char* relative) {
    auto text = ReadText(relative);
    EXPECT_TRUE(text) << relative << " is missing";
    // The last argument turns parse exceptions off, so bad text gives a discarded value. A missing
    // file is parsed as empty text and ends the same way.
    json doc = json::parse(text.value_or(""), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << relative << " is not JSON";
    // A discarded document is replaced by a null one, which then fails the callers' is_array()
    // checks.
    return doc.is_discarded() ? json() : doc;
}

TEST(ShippedEvent, StepsHaveRisingCountsAndGrantableRewards) {
    const json steps = ParseJson("assets/Text/NoteEvent.json");
    ASSERT_TRUE(steps.is_array());
    ASSERT_EQ(steps.size(), 3u);
    // Starting at 0 makes the first count positive, and the strict comparison also rejects two
    // steps with the same count.
    int last = 0;
    for (const auto& step : steps) {
        ASSERT_TRUE(step.is_object());
        ASSERT_TRUE(step.contains("count") && step["count"].is_number_integer());
        EXPECT_GT(step["count"].get<int>(), last);
        last = step["count"].get<int>();
        ASSERT_TRUE(step.contains("earn") && step["earn"].is_array());
        EXPECT_FALSE(step["earn"].empty());
        for (const auto& reward : step["earn"]) {
            ASSERT_TRUE(reward.is_object());
            auto type = ParseEnum<Currency>(reward.value("earnType", ""));
            ASSERT_TRUE(type) << reward.dump();
            // One text serves both currency settings: no diamonds.
            if (*type == Currency::SONG) {
                // The type of "earn" depends on earnType: a song is named by a string, while gold
                // and lives are a whole number above zero.
                EXPECT_TRUE(reward["earn"].is_string()) << reward.dump();
            } else {
                EXPECT_TRUE(*type == Currency::GOLD || *type == Currency::LIVE) << reward.dump();
                EXPECT_TRUE(reward["earn"].is_number_integer() && reward["earn"].get<int>() > 0)
                    << reward.dump();
            }
        }
    }
}

TEST(ShippedEvent, TheRewardSongIsDescribedAndOnTheServer) {
    const json steps = ParseJson("assets/Text/NoteEvent.json");
    const json songs = ParseJson("assets/Text/SongEvent.json");
    // The size is asserted before steps[2] is read below.
    ASSERT_TRUE(steps.is_array() && steps.size() == 3u);
    ASSERT_TRUE(songs.is_array());
    std::string rewardPath;
    for (const auto& reward : steps[2]["earn"])
        if (reward.value("earnType", "") == "SONG") rewardPath = reward.value("earn", "");
    ASSERT_FALSE(rewardPath.empty()) << "the third step must give the event song";

    std::map<std::string, std::string> names;
    for (const auto& s : SongSet()) names[s.path] = s.name;
    const std::set<std::string> grades = {"EASY", "NORMAL", "HARD", "EXPERT"};
    int described = 0;
    for (const auto& song : songs) {
        ASSERT_TRUE(song.is_object());
        for (const char* key : {"path", "name", "author", "background", "iap", "difficulty"})
            ASSERT_TRUE(song.contains(key) && song[key].is_string()) << key << " in " << song.dump();
        const std::string path = song["path"];
        SCOPED_TRACE(path);
        EXPECT_TRUE(IsPlainFileName(path));
        // Its files are fetched from the song mirrors like any other song's.
        ASSERT_TRUE(names.count(path)) << "not a song of content/songs";
        // The name is looked up only after the path was found, because operator[] on the map would
        // insert an empty name for an unknown path.
        EXPECT_EQ(song["name"], names[path]);
        EXPECT_TRUE(grades.count(song["difficulty"])) << song["difficulty"];
        ASSERT_TRUE(song.contains("theme") && song["theme"].is_number_integer());
        EXPECT_GE(song["theme"].get<int>(), 0);
        EXPECT_LE(song["theme"].get<int>(), 6);
        // The comparison adds 1 for the reward song and 0 for others, so the final check catches
        // both a missing entry and a duplicate.
        described += path == rewardPath;
    }
    EXPECT_EQ(described, 1);
}

// The language table's keys, after checking it has the twelve language columns, full rows.
std::set<std::string> TableKeys(const char* relative) {
    auto text = ReadText(relative);
    EXPECT_TRUE(text) << relative << " is missing";
    // The expected header follows the Language enum, so a new language needs a column in both
    // tables at the same position.
    std::vector<std::string> header{"Key"};
    for (auto name : EnumNames<Language>::All()) header.emplace_back(name);
    std::set<std::string> keys;
    auto lines = Split(text.value_or(""), '\n');
    EXPECT_EQ(CSVReader::SplitCsvLine(lines.at(0)), header) << relative;
    for (size_t i = 1; i < lines.size(); ++i) {
        // The newline ending the last row leaves an empty piece after it, which is not a row.
        if (lines[i].empty()) continue;
        auto fields = CSVReader::SplitCsvLine(lines[i]);
        EXPECT_EQ(fields.size(), header.size()) << relative << " line " << i + 1;
        bool full =
            std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return !f.empty(); });
        EXPECT_TRUE(full) << relative << " line " << i + 1;
        // The key is kept even when its row is incomplete, so a bad row is reported as such and
        // not also as a missing key.
        keys.insert(fields[0]);
    }
    return keys;
}

TEST(ShippedLanguage, BothTablesHoldEveryKeyTheShippedListsName) {
    std::map<std::string, std::string> wanted;  // key -> where
    for (const auto& lists : kListSets) {
        // An achievement's text is found by its number: Id 7 needs the key ACHI_7. When several
        // lists need one key, the map keeps the last list's name for the failure message.
        for (const auto& a : Achievements(lists)) wanted["ACHI_" + std::to_string(a.Id)] = lists.achievements;
        for (const auto& s : Songs(lists)) {
            wanted[s.Difficulty] = lists.songs;
            // A label is optional, and an empty one needs no text.
            if (!s.Label.empty()) wanted[s.Label] = lists.songs;
        }
    }
    for (const auto& song : ParseJson("assets/Text/SongEvent.json"))
        if (song.is_object()) wanted[song.value("difficulty", "")] = "SongEvent.json";
    // The downloaded table replaces the built-in one, so it needs the keys of every list too.
    for (const char* table : {"assets/Text/Localization.csv", "content/config/Localization.csv"}) {
        const auto keys = TableKeys(table);
        for (const auto& [key, where] : wanted)
            EXPECT_TRUE(keys.count(key)) << "\"" << key << "\" (" << where << ") is missing from " << table;
    }
}

}  // namespace
