/*
 * Checks how a song record is read from and written to its comma-separated row, its list file and
 * its JSON form. Most tests start from one complete row, sometimes with a single column swapped,
 * split it on commas and hand the pieces to the row parser. The parser answers with an optional
 * song and, on refusal, an error text. The list and JSON tests encode parsed songs, decode the
 * result and compare rows, then feed in broken input that must be refused as a whole.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/Song.h"
#include "data/TextParse.h"

namespace {

// Columns count from 0: the level 7 is column 0, GOLD column 4, the difficulty column 9 and
// song6.mp3 column 22. The tests address columns by these positions, so inserting one here shifts
// the numbers they pass to With.
const char* kFull =
    "7,song7.mp3,Seven,250,GOLD,40,30,20,2,hard,80.5,3,2,10,20,30,100,900,50,1,HOT,END,song6.mp3";

// Joins the two parsing steps, so a test can write a row as plain text. An empty optional means
// the row was refused; the reason goes to error when a pointer is given.
std::optional<Song> Row(const std::string& line, std::string* error = nullptr) {
    return Song::FromRow(Split(line, ','), error);
}

TEST(Song, FullRowReadsEveryColumn) {
    auto s = Row(kFull);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Level, 7);
    EXPECT_EQ(s->Path, "song7.mp3");
    EXPECT_EQ(s->Name, "Seven");
    EXPECT_EQ(s->Price, 250);
    EXPECT_EQ(s->PriceType, Currency::GOLD);
    // No column carries the velocity, so a parsed song has the fixed value 1.
    EXPECT_EQ(s->Velocity, 1);
    EXPECT_EQ(s->BoxPercent3, 20);
    EXPECT_EQ(s->MaxBox, 2);
    EXPECT_EQ(s->Difficulty, "HARD");
    EXPECT_FLOAT_EQ(s->Volume, 80.5f);
    EXPECT_EQ(s->Theme, 3);
    EXPECT_EQ(s->Version, 2);
    EXPECT_EQ(s->StarBonus2, 20);
    EXPECT_EQ(s->ChallengeStep, 50);
    EXPECT_TRUE(s->TryPlay);
    EXPECT_EQ(s->Label, "HOT");
    // The leaderboard id has no column of its own: it takes the same text as Label, here HOT from
    // column 20.
    EXPECT_EQ(s->LeaderboardGPGSId, "HOT");
    EXPECT_EQ(s->LabelEnd, "END");
    EXPECT_EQ(s->SongUnlock, "song6.mp3");
    EXPECT_FALSE(s->ContentPath);
}

// Replaces column col of the full row.
std::string With(int col, const std::string& value) {
    auto f = Split(kFull, ',');
    // The column must exist in the full row, that is 0 to 22, because the index is not checked. A
    // value containing a comma would add a column and shift the ones after it.
    f[static_cast<size_t>(col)] = value;
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
    return out;
}

// Difficulty labels are upper-cased letter by letter, accented ones too.
TEST(Song, DifficultyIsUpperCasedBeyondAscii) {
    // The accented letters take more than one byte in UTF-8, so upper-casing byte by byte would
    // leave them unchanged; these pairs need conversion of whole characters.
    for (const auto& [in, out] :
         {std::pair{"hard", "HARD"}, std::pair{"dễ", "DỄ"}, std::pair{"лёгкий", "ЛЁГКИЙ"}}) {
        auto s = Row(With(9, in));
        ASSERT_TRUE(s) << in;
        EXPECT_EQ(s->Difficulty, out);
    }
}

// A bad value has one of three outcomes: the row is refused, the field falls back to a default, or
// a whole group of fields is reset. For example, "abc" in column 6 zeroes all three box
// percentages and MaxBox, although columns 5, 7 and 8 are still good numbers.
TEST(Song, BadValuesFollowTheColumnRules) {
    struct Case {
        int col;
        const char* value;
        bool ok;
        // Runs on an accepted song; refused rows leave it null.
        std::function<bool(const Song&)> check;
    };
    const Case cases[] = {
        {0, "x", true, [](const Song& s) { return s.Level == -1 && s.Path == "song7.mp3"; }},
        {3, "cheap", false, nullptr},
        {4, "gold", false, nullptr},  // names are case-sensitive
        {4, "2", true, [](const Song& s) { return s.PriceType == Currency::DIAMOND; }},
        {4, "99", false, nullptr},
        {6, "abc", true,
         [](const Song& s) {
             return s.BoxPercent1 == 0 && s.BoxPercent2 == 0 && s.BoxPercent3 == 0 && s.MaxBox == 0;
         }},
        {10, "loud", false, nullptr},
        {11, "abc", true, [](const Song& s) { return s.Theme == 1; }},
        {12, "abc", false, nullptr},
        {14, "x", true, [](const Song& s) { return s.StarBonus1 == 0 && s.StarBonus3 == 0; }},
        {19, "2", true, [](const Song& s) { return !s.TryPlay && s.MinChallenge == 100; }},
        {19, "true", true,
         [](const Song& s) { return !s.TryPlay && s.MinChallenge == 0 && s.MaxChallenge == 0; }},
        {1, "../escape.mp3", false, nullptr},
        {1, "a/b.mp3", false, nullptr},
        {1, "a|b.mp3", false, nullptr},
        {1, "", false, nullptr},
        {1, "..", false, nullptr},
    };
    for (const auto& c : cases) {
        std::string line = With(c.col, c.value);
        std::string error;
        auto s = Row(line, &error);
        EXPECT_EQ(s.has_value(), c.ok) << line;
        // Calling an empty std::function throws, so both the song and the check must be present.
        if (s && c.check) {
            EXPECT_TRUE(c.check(*s)) << line;
        }
        if (!s) {
            EXPECT_FALSE(error.empty()) << line;
        }
    }
}

TEST(Song, ThirteenColumnsAreEnoughTwelveAreNot) {
    // This row ends with the version in column 12, the last required one. The optional columns
    // after it become zero, false or empty text, whereas the row below stops at column 11 and is
    // refused.
    auto s = Row("1,a.mp3,A,0,NONE,50,50,50,3,easy,100,0,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->StarBonus1, 0);
    EXPECT_FALSE(s->TryPlay);
    EXPECT_EQ(s->Label, "");
    EXPECT_EQ(s->SongUnlock, "");
    EXPECT_EQ(s->LeaderboardGPGSId, "");
    EXPECT_FALSE(Row("1,a.mp3,A,0,NONE,50,50,50,3,easy,100,0"));
}

TEST(SongList, WriteThenReadGivesTheSameRecords) {
    auto a = *Row(kFull);
    auto b = *Row("2,b.mp3,Bee,0,NONE,50,50,50,3,EASY,100,0,1");
    b.Velocity = 3;  // not written: comes back as 1
    std::string text = WriteSongList({a, b});
    EXPECT_EQ(text.substr(0, text.find('\n')), kSongListHeader);
    EXPECT_NE(text.find(",100,"), std::string::npos) << "100 is written as 100";
    auto back = ParseSongList(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    // Comparing ToRow output covers the written columns at once and leaves out fields that are not
    // written, such as Velocity.
    EXPECT_EQ((*back)[0].ToRow(), a.ToRow());
    EXPECT_EQ((*back)[1].Velocity, 1);
    EXPECT_EQ((*back)[1].Path, "b.mp3");
}

TEST(SongList, StopsAtTheFirstEmptyLineAndFailsOnABadRow) {
    std::string header = std::string(kSongListHeader) + "\n";
    // The word garbage after the blank line would fail as a row, so a list of one song shows that
    // reading ended before it.
    auto one = ParseSongList(header + kFull + "\n\n" + "garbage\n");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 1u);
    auto crlf = ParseSongList(header + kFull + "\r\n");
    ASSERT_TRUE(crlf);
    EXPECT_EQ((*crlf)[0].SongUnlock, "song6.mp3") << "a CR line end is not part of the last field";
    std::string error;
    // The first row is good, yet the two-column row after it makes the whole list fail rather than
    // return the songs read so far.
    EXPECT_FALSE(ParseSongList(header + kFull + "\n1,x.mp3\n", &error));
    EXPECT_FALSE(error.empty());
}

TEST(SongContainer, JsonRoundTripAndRefusals) {
    auto a = *Row(kFull);
    std::string json = SongContainer::JsonEncode({a});
    auto back = SongContainer::JsonDecode(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].ToRow(), a.ToRow());
    EXPECT_EQ((*back)[0].LeaderboardGPGSId, "HOT");
    EXPECT_NE(json.find("\"PriceType\":1"), std::string::npos) << "PriceType is a number";
    EXPECT_NE(json.find("\"TryPlay\":true"), std::string::npos);

    // These fail at different depths: no JSON at all, the wrong top-level type, songs that is not
    // an array, and then single fields. The comma in "a,b" is refused because the row form
    // separates its columns with commas.
    const char* bad[] = {
        "",
        "[]",
        "{\"songs\": 3}",
        "{\"songs\": [{\"Path\": \"../x.mp3\"}]}",
        "{\"songs\": [{\"Path\": \"x.mp3\", \"Name\": \"a,b\"}]}",
        "{\"songs\": [{\"Path\": \"x.mp3\", \"PriceType\": 77}]}",
        "{\"songs\": [{\"Path\": \"x.mp3\", \"Level\": \"one\"}]}",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(SongContainer::JsonDecode(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
