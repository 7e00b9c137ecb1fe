/*
 * Drives the chart generator with tiny MIDI files built in memory and checks which notes come out,
 * in what order and at what second. Chart and OneNote serve most of the tests: one builds a file
 * with a single note, the other runs the generator and hands back the notes given to the complete
 * callback. Expected times are written as ticks times seconds per tick, so the tempo and the 480
 * division stay visible in the numbers. The last test goes through encryption and the loader, so
 * it also covers the key handling in front of the generator.
 */
#include "content/ContentNoteGenerator.h"

#include <gtest/gtest.h>

#include "MidiBytes.h"
#include "content/BinaryContentFile.h"
#include "content/CryptoHelper.h"
#include "content/NoteGeneration.h"
#include "engine/core/Log.h"

using namespace Qorvane::Data;
using testmidi::Bytes;
using testmidi::Track;

namespace {

// Returns from local variables that the callbacks fill by reference, so it relies on GenerateNotes
// calling them before it returns.
std::vector<NoteData> Chart(const Bytes& midi, Difficulty d) {
    std::vector<NoteData> out;
    bool completed = false;
    ContentNoteGenerator().GenerateNotes(
        midi, d, nullptr,
        [&](const std::vector<NoteData>& notes) {
            out = notes;
            completed = true;
        },
        [](const std::string& e) { ADD_FAILURE() << e; });
    // Tells a finished but empty chart apart from a complete callback that was not called; both
    // would leave the vector empty.
    EXPECT_TRUE(completed);
    return out;
}

// Both numbers are deltas: the note starts start ticks into the track and ends length ticks after
// that, not at tick length.
Bytes OneNote(int note, std::uint32_t start, std::uint32_t length) {
    return testmidi::File({Track().On(start, note).Off(length, note).End()});
}

}  // namespace

// The lane is the note number modulo 12, so 77 gives 5 and 102 gives 6. The band picks the
// difficulty, and numbers outside the upper bands fall back to Easy while keeping their lane: 59
// gives lane 11 and 103 gives lane 7.
TEST(ContentNoteGenerator, BandsChooseTheChartAndLane) {
    struct Case {
        int note;
        Difficulty difficulty;
        int lane;
    } cases[] = {
        {40, Difficulty::Easy, 4},       {59, Difficulty::Easy, 11},      {60, Difficulty::SuperEasy, 0},
        {62, Difficulty::SuperEasy, 2},  {72, Difficulty::Easy, 0},       {76, Difficulty::Easy, 4},
        {77, Difficulty::Easy, 5},       {84, Difficulty::Normal, 0},     {88, Difficulty::Normal, 4},
        {96, Difficulty::Advanced, 0},   {102, Difficulty::Advanced, 6},  {103, Difficulty::Easy, 7},
        {120, Difficulty::SuperHard, 0}, {124, Difficulty::SuperHard, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(ContentNoteGenerator::GetSuitableDifficulty(c.note), c.difficulty);
        for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Advanced}) {
            auto chart = Chart(OneNote(c.note, 0, 10), d);
            // A note belongs to one chart. The SuperEasy and SuperHard rows match none of the
            // three difficulties tried here, so they must give an empty chart each time.
            ASSERT_EQ(chart.size(), d == c.difficulty ? 1u : 0u);
            if (!chart.empty()) {
                EXPECT_EQ(chart[0].stringIndex, c.lane);
            }
        }
    }
}

TEST(ContentNoteGenerator, TimesAndDurationsFromTicks) {
    // 480 ticks per quarter, no tempo: 0.5 s per quarter.
    auto start = Chart(OneNote(74, 960, 10), Difficulty::Easy);
    // 960 ticks are two quarters, hence 1.0 s. The assertion also guards the indexing that
    // follows.
    ASSERT_EQ(start.size(), 1u);
    EXPECT_FLOAT_EQ(start[0].timeAppear, 1.0f);
    EXPECT_EQ(start[0].nodeID, 74);

    // The step from Single to Multi lies between these two lengths: 86 ticks last about 0.0896 s
    // and 87 ticks about 0.0906 s. Below it the duration is reported as exactly 0, not as the
    // short real length.
    auto at86 = Chart(OneNote(74, 0, 86), Difficulty::Easy);
    EXPECT_EQ(at86[0].duration, 0.0f);
    EXPECT_EQ(at86[0].type, NoteDataType::Single);
    auto at87 = Chart(OneNote(74, 0, 87), Difficulty::Easy);
    EXPECT_FLOAT_EQ(at87[0].duration, 87 * (0.5f / 480));
    EXPECT_EQ(at87[0].type, NoteDataType::Multi);
    EXPECT_FALSE(at87[0].isSlash || at87[0].isShake);
}

TEST(ContentNoteGenerator, OnlyTheFirstTempoCounts) {
    Track conductor, notes;
    // The first tempo makes a quarter 0.25 s, so tick 960 falls at 0.5 s. If the change at tick
    // 480 were applied, the note would appear at 0.25 + 1.0 = 1.25 s.
    conductor.Tempo(0, 250000).Tempo(480, 1000000).End();
    notes.On(960, 74).Off(10, 74).End();
    auto chart = Chart(testmidi::File({conductor, notes}), Difficulty::Easy);
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_FLOAT_EQ(chart[0].timeAppear, 0.5f);
}

TEST(ContentNoteGenerator, PairsNoteOffsWithTheLatestOpenNoteOn) {
    Track t;
    // Note-ons at ticks 0 and 100, note-offs at 200 and 300. The off at 200 closes the on at 100
    // (100 ticks long), and the off at 300 closes the on at 0 (300 ticks long).
    t.On(0, 74).On(100, 74).Off(100, 74).Off(100, 74).End();
    auto chart = Chart(testmidi::File({t}), Difficulty::Easy);
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_FLOAT_EQ(chart[0].timeAppear, 100 * (0.5f / 480));
    EXPECT_FLOAT_EQ(chart[0].duration, 100 * (0.5f / 480));
    // Notes are numbered as they close, so the chart is not sorted by start time: the later start
    // comes first here.
    EXPECT_EQ(chart[0].noteOrder, 0);
    EXPECT_FLOAT_EQ(chart[1].timeAppear, 0.0f);
    EXPECT_FLOAT_EQ(chart[1].duration, 300 * (0.5f / 480));
    EXPECT_EQ(chart[1].noteOrder, 1);

    // Channels share one stack per note number.
    Track c;
    // The channel 0 off at tick 100 closes the channel 1 note opened at tick 50. With a stack per
    // channel the first finished note would start at 0 instead.
    c.On(0, 85, 100, 0).On(50, 85, 100, 1).Off(50, 85, 0).Off(50, 85, 1).End();
    auto normal = Chart(testmidi::File({c}), Difficulty::Normal);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_FLOAT_EQ(normal[0].timeAppear, 50 * (0.5f / 480));
}

TEST(ContentNoteGenerator, StrayNoteOffIsSkippedAndLogged) {
    engine::LogCapture log;
    Track t;
    // The off at tick 0 has no open note, and the one at tick 30 comes after the note was already
    // closed at 20. Both go into one logged total of 2.
    t.Off(0, 74).On(10, 74).Off(10, 74).Off(10, 74).End();
    auto chart = Chart(testmidi::File({t}), Difficulty::Easy);
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_TRUE(log.Contains("Note off without note on skipped: 2"));
}

TEST(ContentNoteGenerator, FailuresCallNothing) {
    int calls = 0;
    // The generic parameter pack lets one counter stand in for all three callback types, whatever
    // arguments they take.
    auto count = [&](auto&&...) { ++calls; };
    ContentNoteGenerator gen;
    ContentNoteGenerator::ProgressCallback progress = count;
    ContentNoteGenerator::CompleteCallback complete = count;
    ContentNoteGenerator::ErrorCallback error = count;

    Bytes noDivision = OneNote(74, 0, 10);
    // Bytes 12 and 13 hold the division: the header has 4 bytes of tag, 4 of length, 2 of format
    // and 2 of track count before it. Zero ticks per quarter would leave no way to turn ticks into
    // seconds.
    noDivision[12] = noDivision[13] = 0;
    EXPECT_THROW(gen.GenerateNotes(noDivision, Difficulty::Easy, progress, complete, error),
                 NoteGenerationException);
    Bytes broken = OneNote(74, 0, 10);
    // Cuts into the end-of-track event, so the track chunk declares two bytes more than the file
    // holds.
    broken.resize(broken.size() - 2);
    EXPECT_THROW(gen.GenerateNotes(broken, Difficulty::Easy, progress, complete, error),
                 Qorvane::Synth::BinaryContent::MidiLoadException);
    EXPECT_EQ(calls, 0);

    engine::LogCapture log;
    std::string errorText;
    // Empty input is reported through the error callback and the log rather than by an exception,
    // and neither progress nor complete may run.
    gen.GenerateNotes({}, Difficulty::Easy, progress, complete, [&](const std::string& e) { errorText = e; });
    EXPECT_EQ(errorText, "MIDI file is empty");
    EXPECT_TRUE(log.Contains("Trying to parse note data from empty MIDI content, stopping progress..."));
    EXPECT_EQ(calls, 0);
}

TEST(NoteGeneration, LoadFileContentDecryptsThenCharts) {
    Qorvane::Content::ContentKey key{"TestOnlyPassphrase0001", {1, 2, 3, 4, 5, 6, 7, 8}};
    Track t;
    // Note 73 is in the Easy band and 97 in the Advanced one, so the same file must give one note
    // to each chart. The second note starts at tick 40, with 0.6 s per quarter.
    t.Tempo(0, 600000).On(0, 73).Off(40, 73).On(0, 97).Off(200, 97).End();
    Bytes bin = Qorvane::Content::CryptoHelper::EnCryptContentFile(testmidi::File({t}), key);

    std::vector<NoteData> easy, advanced;
    NoteGeneration::LoadFileContent(
        bin, Difficulty::Easy, key, [&](const auto& n) { easy = n; }, nullptr);
    NoteGeneration::LoadFileContent(
        bin, Difficulty::Advanced, key, [&](const auto& n) { advanced = n; }, nullptr);
    ASSERT_EQ(easy.size(), 1u);
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_EQ(easy[0].stringIndex, 1);
    EXPECT_FLOAT_EQ(advanced[0].timeAppear, 40 * (0.6f / 480));
    EXPECT_FLOAT_EQ(advanced[0].duration, 200 * (0.6f / 480));

    // A plain file of no bytes reaches the error callback; a bad file throws.
    std::string error;
    // Padding turns zero plain bytes into one full cipher block, so this input decrypts properly
    // and fails only later, at the empty MIDI check.
    Bytes emptyBin = Qorvane::Content::CryptoHelper::EnCryptContentFile({}, key);
    NoteGeneration::LoadFileContent(emptyBin, Difficulty::Easy, key, nullptr,
                                    [&](const auto& e) { error = e; });
    EXPECT_EQ(error, "MIDI file is empty");
    // One byte less leaves a length that is no multiple of the 16-byte cipher block.
    bin.pop_back();
    EXPECT_THROW(NoteGeneration::LoadFileContent(bin, Difficulty::Easy, key, nullptr, nullptr),
                 Qorvane::Content::CryptoException);
}
