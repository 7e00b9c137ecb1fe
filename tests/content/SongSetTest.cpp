// The song set as shipped: the list, the composed charts as the run will group them, the synth's
// levels and the files in the content folders.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "content/ContentNoteGenerator.h"
#include "content/CryptoHelper.h"
#include "content/NoteGeneration.h"
#include "engine/audio/AudioClip.h"
#include "songmaker/Composer.h"
#include "songmaker/Mp3Encoder.h"
#include "songmaker/SongMaker.h"
#include "songmaker/Synth.h"

using namespace songmaker;
using Qorvane::Data::Difficulty;
using Qorvane::Data::NoteData;

namespace {

const std::string kRoot = BEATROLL_SOURCE_DIR;

std::vector<SongSpec> ShippedSongs() {
    return ReadSongList(kRoot + "/content/songs/songs.csv");
}

// Passes no progress or error callback, so trouble shows up to the tests only as an empty chart or
// an exception.
std::vector<NoteData> Chart(const std::vector<std::uint8_t>& midi, Difficulty d) {
    std::vector<NoteData> notes;
    Qorvane::Data::ContentNoteGenerator().GenerateNotes(
        midi, d, nullptr, [&](const auto& n) { notes = n; }, nullptr);
    return notes;
}

// Lanes keep the order in which the notes stand in the chart, and later checks compare them as
// ordered lists.
struct Group {
    float time;
    std::vector<int> lanes;
};

// Notes of equal time in chart order form one group, as the run's obstacle schedule reads them.
std::vector<Group> Groups(const std::vector<NoteData>& notes) {
    std::vector<Group> out;
    for (const auto& n : notes) {
        // The tolerance grows with time: at 100 s it is 0.0001 s, enough for float rounding, while
        // at 0 s the times must be equal. Only the last group is looked at, so notes of one moment
        // must be neighbours in the chart.
        if (!out.empty() && std::fabs(out.back().time - n.timeAppear) <= 1e-6f * std::fabs(n.timeAppear)) {
            out.back().lanes.push_back(n.stringIndex);
        } else {
            out.push_back({n.timeAppear, {n.stringIndex}});
        }
    }
    return out;
}

// The groups that make something in each chart.
bool IsKnownGroup(Difficulty d, const std::vector<int>& l) {
    // A group is one lane from 0 to 3, the same followed by lane 4, or one of the fixed lists
    // below. Order matters: {2, 4} is accepted and {4, 2} is not.
    auto single = l.size() == 1 && l[0] <= 3;
    auto withFour = l.size() == 2 && l[0] <= 3 && l[1] == 4;
    // Used for {0, 1} and {0, 2}, which count as known outside Easy only.
    auto pair = [&](int second) { return l.size() == 2 && l[0] == 0 && l[1] == second; };
    switch (d) {
        case Difficulty::Easy:  // {4} alone: a road break
            return single || withFour || l == std::vector<int>{0, 1, 2} ||
                   l == std::vector<int>{0, 1, 2, 3} || l == std::vector<int>{4};
        case Difficulty::Normal:
            return single || withFour || pair(1) || pair(2);
        case Difficulty::Advanced:
            return single || withFour || pair(1) || pair(2) || l == std::vector<int>{4};
        default:
            return false;
    }
}

}  // namespace

TEST(SongList, BadRowsAreRejectedWithTheirLine) {
    const std::string header = "Path,Name,Bpm,Key,Mode,Style,Seconds,Seed\n";
    // Each row spoils one field of an otherwise good row: four bad paths, an empty name, tempo 20,
    // key H, an unknown mode, an unknown style, 200 and 89 seconds, a missing seed and a tempo
    // that is not a number.
    const char* bad[] = {
        "a/b.mp3,T,120,C,major,pop,120,1", "..x.mp3,T,120,C,major,pop,120,1",
        "a|b.mp3,T,120,C,major,pop,120,1", "a.ogg,T,120,C,major,pop,120,1",
        "a.mp3,,120,C,major,pop,120,1",    "a.mp3,T,20,C,major,pop,120,1",
        "a.mp3,T,120,H,major,pop,120,1",   "a.mp3,T,120,C,lydian,pop,120,1",
        "a.mp3,T,120,C,major,polka,120,1", "a.mp3,T,120,C,major,pop,200,1",
        "a.mp3,T,120,C,major,pop,89,1",    "a.mp3,T,120,C,major,pop,120",
        "a.mp3,T,12x,C,major,pop,120,1",
    };
    for (const char* row : bad) {
        try {
            ParseSongList(header + row + "\n");
            // Reached only when the parser accepted the row.
            ADD_FAILURE() << "accepted: " << row;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
    // Both rows are good by themselves; the repeated path alone makes the list invalid, even
    // though name, tempo and style differ.
    EXPECT_THROW(ParseSongList(header + "a.mp3,T,120,C,major,pop,120,1\na.mp3,U,100,D,minor,rock,120,2\n"),
                 std::runtime_error);
}

TEST(SongSet, AtLeastTenSongsOfNinetyToOneEightySeconds) {
    auto songs = ShippedSongs();
    ASSERT_GE(songs.size(), 10u);
    // Sets drop repeats, so the limits at the end ask for variety: at least eight different tempos
    // and six different styles, however many songs there are.
    std::set<int> tempos;
    std::set<std::string> styles;
    for (const auto& s : songs) {
        Arrangement a = Composer::Compose(s);
        EXPECT_GE(a.Seconds(), 90.0) << s.path;
        EXPECT_LE(a.Seconds() + 2.0, 180.0) << s.path;  // with the ringing tail
        tempos.insert(s.bpm);
        styles.insert(s.style);
    }
    EXPECT_GE(tempos.size(), 8u);
    EXPECT_GE(styles.size(), 6u);
}

TEST(SongSet, CompositionIsDeterministic) {
    SongSpec s = ShippedSongs().front();
    auto a = SongMaker::ChartMidi(s, Composer::Compose(s));
    auto b = SongMaker::ChartMidi(s, Composer::Compose(s));
    EXPECT_EQ(a, b);
    // A new seed must change the chart. Otherwise the equality above would also hold for a
    // composer that ignores its seed.
    s.seed += 1;
    EXPECT_NE(SongMaker::ChartMidi(s, Composer::Compose(s)), a);
}

TEST(SongSet, EveryChartGroupIsAnObstacleRow) {
    for (const auto& s : ShippedSongs()) {
        SCOPED_TRACE(s.path);
        Arrangement arrangement = Composer::Compose(s);
        auto midi = SongMaker::ChartMidi(s, arrangement);
        std::map<Difficulty, std::vector<Group>> charts;
        std::map<float, int> objectsAt;  // song second -> objects standing there, over all charts
        int breaks = 0;
        for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Advanced}) {
            auto notes = Chart(midi, d);
            // Charts for play use short notes throughout; a note held too long would come out as
            // Multi and fail here.
            for (const auto& n : notes) EXPECT_EQ(n.type, Qorvane::Data::NoteDataType::Single);
            charts[d] = Groups(notes);
            for (const auto& g : charts[d]) {
                EXPECT_TRUE(IsKnownGroup(d, g.lanes)) << "chart " << static_cast<int>(d) << " at " << g.time;
                bool isBreak = d == Difficulty::Easy && g.lanes == std::vector<int>{4};
                breaks += isBreak;
                // A break makes no object, nor does a lane switch, which is {0, 1} or {0, 2}
                // outside Easy. So {0, 2} in Normal is left out, while {0, 4} in Normal and {4}
                // alone in Advanced are counted.
                bool makesObject = !isBreak && !(g.lanes.size() == 2 && g.lanes[0] == 0 && g.lanes[1] <= 2 &&
                                                 d != Difficulty::Easy);
                if (makesObject) ++objectsAt[g.time];
            }
        }
        // The three charts are played over one another, so two of them must not put an object at
        // the same second. Equal ticks of one file become equal floats, which is what lets the
        // time serve as a map key.
        for (const auto& [time, count] : objectsAt) EXPECT_EQ(count, 1) << "objects together at " << time;
        EXPECT_EQ(breaks, 2) << "the run is cut into three roads at two breaks";

        const auto& easy = charts[Difficulty::Easy];
        const auto& advanced = charts[Difficulty::Advanced];
        // Stops here on an empty chart, because back() below needs at least one group.
        ASSERT_FALSE(easy.empty());
        EXPECT_LT(easy.size(), advanced.size());
        EXPECT_GE(charts[Difficulty::Normal].size(), 10u);
        // The last row stands in the last bars, so the run ends with the music.
        EXPECT_GT(easy.back().time, arrangement.Seconds() - 8.0);
        // The first lane switch widens the road: the run starts in three lanes.
        auto firstSwitch = std::find_if(advanced.begin(), advanced.end(), [](const Group& g) {
            return g.lanes.size() == 2 && g.lanes[0] == 0 && g.lanes[1] <= 2;
        });
        // Must hold before the iterator is read: a chart without any lane switch gives end().
        ASSERT_NE(firstSwitch, advanced.end());
        EXPECT_EQ(firstSwitch->lanes[1], 2);
        // Among the groups known for Easy, only {0, 1, 2} has three lanes, so this counts that one
        // shape.
        auto gates =
            std::count_if(easy.begin(), easy.end(), [](const Group& g) { return g.lanes.size() == 3; });
        EXPECT_GE(gates, 2);
    }
}

TEST(Synth, MixPeaksAtMinusOneDecibelAndEncodes) {
    Arrangement a;
    a.bpm = 120;
    a.bars = 2;
    for (Part p : {Part::Lead, Part::Bass, Part::Pad, Part::Kick, Part::Snare, Part::Clap, Part::HatClosed,
                   Part::HatOpen, Part::Crash}) {
        // Eight beats of 480 ticks fill the two bars. Every part plays on each beat, 72 notes in
        // all, so the mix is dense enough to need levelling.
        for (std::uint32_t beat = 0; beat < 8; ++beat)
            a.notes.push_back({beat * 480, 400, 60 + 4 * static_cast<int>(beat % 3), 1.0f, p});
    }
    StereoBuffer audio = Synth::Render(a);
    float peak = 0;
    double sum = 0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        // The peak covers both channels, while the sum below takes the left one only.
        peak = std::max({peak, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
        sum += audio.left[i] * audio.left[i];
    }
    EXPECT_NEAR(peak, Synth::kPeak, 1e-4);
    // The average level guards against a mix where one spike reaches the peak and the rest is
    // almost silent.
    EXPECT_GT(std::sqrt(sum / audio.frames()), 0.05);
    EXPECT_LT(std::fabs(audio.left.back()), 1e-6f);  // the tail fades to silence

    auto mp3 = Mp3Encoder::Encode(audio);
    ASSERT_GT(mp3.size(), 1000u);
    // An MP3 frame begins with eleven set bits: the whole first byte and the top three of the
    // second. The encoder's output must therefore start with a frame, not with a tag.
    EXPECT_EQ(mp3[0], 0xFF);
    EXPECT_EQ(mp3[1] & 0xE0, 0xE0);
}

TEST(SongSet, ContentFoldersHoldEveryPair) {
    auto key = Qorvane::Content::GlobalKey::LoadFrom(kRoot + "/assets/content.settings");
    auto songs = ShippedSongs();
    for (const auto& s : songs) {
        SCOPED_TRACE(s.path);
        std::string base = kRoot + "/content/songs/" + s.BaseName();
        ASSERT_TRUE(std::filesystem::exists(base + ".bin")) << "run the build (songtool make)";
        ASSERT_TRUE(std::filesystem::exists(base + ".mp3"));
        EXPECT_GE(std::filesystem::file_size(base + ".mp3"), 5120u);
        auto bin = ReadFileBytes(base + ".bin");
        // Compares the stored file with a fresh composition. A change to the song list, the
        // composer or the key fails here until the content is built again.
        EXPECT_EQ(Qorvane::Content::CryptoHelper::DeCryptContentFile(bin, key),
                  SongMaker::ChartMidi(s, Composer::Compose(s)));
        // Stays 0 if the complete callback is not called, so the check after it covers that case
        // too.
        std::size_t easy = 0;
        Qorvane::Data::NoteGeneration::LoadFileContent(
            bin, Difficulty::Easy, key, [&](const auto& n) { easy = n.size(); }, nullptr);
        EXPECT_GT(easy, 0u);
    }
    // The first song of the list is also kept in the assets folder and must be the same there byte
    // for byte, so reordering the list means replacing that copy.
    std::string first = songs.front().BaseName();
    for (const char* ext : {".bin", ".mp3"}) {
        EXPECT_EQ(ReadFileBytes(kRoot + "/assets/Songs/" + first + ext),
                  ReadFileBytes(kRoot + "/content/songs/" + first + ext));
    }
}

TEST(SongSet, MusicDecodesToNinetyToOneEightySecondsWithoutClipping) {
    for (const auto& s : ShippedSongs()) {
        SCOPED_TRACE(s.path);
        std::string error;
        auto clip = engine::audio::AudioClip::DecodeMp3(kRoot + "/content/songs/" + s.path, error);
        // Ends the test at the first song that fails to decode, since the clip is dereferenced
        // next.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 90.0);
        EXPECT_LE(clip->length(), 180.0);
        int peak = 0;
        // Widening to int leaves room for the magnitude of -32768, which a 16-bit value cannot
        // hold.
        for (std::int16_t v : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32000);  // encoding overshoot stays under full scale
        // The lower bound, about 0.61 of full scale, catches music that was stored far too quiet.
        EXPECT_GT(peak, 20000);
    }
}
