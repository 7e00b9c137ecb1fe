/*
 * Builds small MIDI files in memory and checks how they are read into tracks and events, how the
 * tracks are merged, and how damaged input is refused. A Track gathers raw event bytes and
 * testmidi::File wraps them in header and track chunks. BinaryContentFile parses in its
 * constructor, so a test can read the tracks at once, and a bad file throws before any object
 * exists. Merged events are shared with the tracks they came from, so merging also changes what
 * the tracks show.
 */
#include "content/BinaryContentFile.h"

#include <gtest/gtest.h>

#include "MidiBytes.h"

using namespace Qorvane::Synth::BinaryContent;
using testmidi::Bytes;
using testmidi::Track;

namespace {

// Turns the outcome into text: the outer message, a slash and the inner reason, or "loaded" when
// nothing was thrown. Only MidiLoadException is caught, so an error of another type that escapes
// the constructor fails the calling test.
std::string LoadFailure(const Bytes& bytes) {
    try {
        BinaryContentFile file(bytes);
    } catch (const MidiLoadException& e) {
        return std::string(e.what()) + " / " + e.inner();
    }
    return "loaded";
}

}  // namespace

// Each byte carries seven bits, and a set top bit says that another byte follows. So 0x81 0x00 is
// 1 * 128 + 0 = 128, and 0xC0 0x00 is 0x40 * 128 = 0x2000. Four bytes are the longest form, with
// 0x0FFFFFFF as the largest value.
TEST(BinaryContentFile, ReadsVariableLengthQuantities) {
    struct Case {
        Bytes bytes;
        std::uint32_t value;
        int used;
    } cases[] = {
        {{0x00}, 0, 1},
        {{0x7F}, 127, 1},
        {{0x81, 0x00}, 128, 2},
        {{0xC0, 0x00}, 0x2000, 2},
        {{0xFF, 0x7F}, 0x3FFF, 2},
        {{0x81, 0x80, 0x00}, 0x4000, 3},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFF, 4},
    };
    for (const auto& c : cases) {
        int used = 0;
        EXPECT_EQ(BinaryContentFile::ReadDeltaTime(c.bytes, 0, used), c.value);
        // The count of bytes read matters as much as the value, since a reader has to move on by
        // it to find the next event.
        EXPECT_EQ(used, c.used);
    }
    int used = 0;
    // The fourth byte still announces another one, which goes past the four-byte limit.
    Bytes overlong{0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                BinaryContentFile::ReadDeltaTime(overlong, 0, used);
            } catch (const MidiFormatException& e) {
                EXPECT_STREQ(e.what(), "Invalid Var Int");
                throw;
            }
        },
        MidiFormatException);
    // The only byte promises a second one that is not there. This must give a format error rather
    // than a read past the end.
    Bytes cut{0x81};
    EXPECT_THROW(BinaryContentFile::ReadDeltaTime(cut, 0, used), MidiFormatException);
}

// The track holds twelve events: text, tempo, two program changes, three notes, four other channel
// events and the end. The notes carry deltas of 10, 5 and 5, which gives the total of 20 ticks and
// puts the second note, at index 5, on tick 15.
TEST(BinaryContentFile, ReadsHeaderAndEventKinds) {
    Track t;
    // The low half of a status byte is the channel counted from 0. 0xC9 is therefore a program
    // change on channel 9, the drum channel, and 0xC0 one on channel 0, and they must end up in
    // different lists.
    t.Text(0, 0x03, "Lead").Tempo(0, 400000).Delta(0).Raw({0xC9, 5}).Delta(0).Raw({0xC0, 7});
    t.On(10, 74, 90, 2).Delta(5).Raw({75, 80});  // running status repeats note-on on channel 2
    t.On(5, 76, 0, 2);                           // velocity 0 is a note-off, still counted
    t.Delta(0)
        .Raw({0xB1, 7, 100})
        .Delta(0)
        .Raw({0xE1, 0, 64})
        .Delta(0)
        .Raw({0xD1, 3})
        .Delta(0)
        .Raw({0xA1, 74, 3});
    t.End();
    BinaryContentFile file(testmidi::File({t}, 96, 1));

    EXPECT_EQ(file.MidiHeader().deltaTicksPerQuarterNote, 96);
    EXPECT_EQ(file.MidiHeader().midiFormat, MidiFormat::MultiTrack);
    ASSERT_EQ(file.tracks.size(), 1u);
    const auto& track = file.tracks[0];
    EXPECT_EQ(track.trackName, "Lead");
    EXPECT_EQ(track.notesPlayed, 3u);
    EXPECT_EQ(track.totalTime, 20u);
    // Program 0 stands in both lists although the track never selects it, ahead of the program
    // that it does select.
    EXPECT_EQ(track.programs, (std::vector<std::uint8_t>{0, 7}));
    EXPECT_EQ(track.drumPrograms, (std::vector<std::uint8_t>{0, 5}));

    const auto& ev = track.midiEvents;
    ASSERT_EQ(ev.size(), 12u);
    EXPECT_EQ(ev[1].midiMetaEvent, MidiMetaEvent::Tempo);
    EXPECT_EQ(std::get<std::uint32_t>(ev[1].Parameters()[0]), 400000u);
    EXPECT_EQ(ev[5].midiChannelEvent, MidiChannelEvent::Note_On);
    EXPECT_EQ(ev[5].parameter1, 75);
    EXPECT_EQ(ev[5].channel, 2);
    EXPECT_EQ(ev[5].deltaTimeFromStart, 15u);
    EXPECT_EQ(ev[6].midiChannelEvent, MidiChannelEvent::Note_Off);
    EXPECT_EQ(ev[7].midiChannelEvent, MidiChannelEvent::Controller);
    EXPECT_EQ(ev[8].midiChannelEvent, MidiChannelEvent::Pitch_Bend);
    EXPECT_EQ(ev[9].midiChannelEvent, MidiChannelEvent::Channel_Aftertouch);
    EXPECT_EQ(ev[10].midiChannelEvent, MidiChannelEvent::Note_Aftertouch);
    EXPECT_EQ(ev[11].midiMetaEvent, MidiMetaEvent::End_of_Track);
    EXPECT_TRUE(ev[5].isChannelEvent());
    EXPECT_FALSE(ev[11].isChannelEvent());
}

// Each row checks one event's kind and its tick. The tick shows that the bytes before it were
// consumed exactly: a wrong length would turn data into deltas or events.
TEST(BinaryContentFile, EdgeCasesOfTheFormat) {
    // 200 does not fit in seven bits, so the text's length takes two bytes in the file: 0x81 0x48,
    // which is 128 + 72.
    std::string text200(200, 'x');
    struct Case {
        const char* name;
        Track track;
        std::size_t events;
        std::size_t checkIndex;
        MidiMetaEvent meta;
        MidiChannelEvent channel;
        std::uint64_t tick;
    };
    Case cases[] = {
        // After a meta event the byte in the status position is the meta type.
        {"running status after meta",
         Track().Tempo(0, 500000).Delta(3).Raw({0x51, 0x03, 0x07, 0xA1, 0x20}).End(), 3, 1,
         MidiMetaEvent::Tempo, MidiChannelEvent::None, 3},
        {"unlisted meta skipped whole", Track().Delta(0).Raw({0xFF, 0x21, 0x01, 0x05}).On(4, 74).End(), 3, 1,
         MidiMetaEvent::None, MidiChannelEvent::Note_On, 4},
        {"200-byte text", Track().Text(0, 0x01, text200).On(7, 74).End(), 3, 1, MidiMetaEvent::None,
         MidiChannelEvent::Note_On, 7},
        {"only end of track", Track().End(9), 1, 0, MidiMetaEvent::End_of_Track, MidiChannelEvent::None, 9},
        {"system exclusive up to F7", Track().Delta(0).Raw({0xF0, 0x03, 0x43, 0x12, 0xF7}).On(2, 74).End(), 3,
         1, MidiMetaEvent::None, MidiChannelEvent::Note_On, 2},
        {"sequencer specific", Track().Delta(0).Raw({0xFF, 0x7F, 0x02, 0x01, 0x02}).End(), 2, 0,
         MidiMetaEvent::Sequencer_Specific_Event, MidiChannelEvent::None, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryContentFile file(testmidi::File({c.track}));
        ASSERT_EQ(file.tracks.size(), 1u);
        const auto& ev = file.tracks[0].midiEvents;
        // Events that are skipped still take a place in the list. The unlisted meta event is index
        // 0, the note index 1 and the end of track index 2.
        ASSERT_EQ(ev.size(), c.events);
        EXPECT_EQ(ev[c.checkIndex].midiMetaEvent, c.meta);
        EXPECT_EQ(ev[c.checkIndex].midiChannelEvent, c.channel);
        EXPECT_EQ(ev[c.checkIndex].deltaTimeFromStart, c.tick);
    }
    BinaryContentFile text(testmidi::File({Track().Text(0, 0x01, text200).End()}));
    // The text itself is the second parameter, and it must come back complete, not just be stepped
    // over.
    EXPECT_EQ(std::get<std::string>(text.tracks[0].midiEvents[0].Parameters()[1]), text200);
}

// The format defines the values 0 to 2. With 7 the file still loads and the format reads as
// SingleTrack.
TEST(BinaryContentFile, HeaderFormatOutsideRangeIsIgnored) {
    Bytes bytes = testmidi::File({Track().End()}, 480, 7);
    BinaryContentFile file(bytes);
    EXPECT_EQ(file.MidiHeader().midiFormat, MidiFormat::SingleTrack);

    Bytes noTracks = testmidi::Header(1, 0, 480);
    // A full header chunk is 14 bytes. Cutting it to 12 removes the division and keeps the track
    // count as the last field.
    noTracks.resize(12);  // a count of 0 ends the header before the division
    BinaryContentFile empty(noTracks);
    EXPECT_TRUE(empty.tracks.empty());
    EXPECT_TRUE(empty.CombinedTrack().midiEvents.empty());
}

// Both tracks have an event at tick 0, and the one from the first track must come first (74, then
// 75). The rest follow by tick: 240 from the second track, then 480 from the first.
TEST(BinaryContentFile, MergeIsStableByTickAndRewritesSampleTime) {
    Track a, b;
    a.On(0, 74).Off(480, 74);
    b.On(0, 75).Off(240, 75);
    BinaryContentFile file(testmidi::File({a, b}));
    // The second pass works on events that the first has already changed, so the result must not
    // depend on earlier sample times.
    for (int pass = 0; pass < 2; ++pass) {  // a second merge gives the same track
        file.CombineTracks();
        const auto& merged = file.CombinedTrack();
        ASSERT_EQ(merged.midiEvents.size(), 4u);
        EXPECT_EQ(merged.midiEvents[0]->parameter1, 74);
        EXPECT_EQ(merged.midiEvents[1]->parameter1, 75);
        EXPECT_EQ(merged.midiEvents[2]->deltaTimeFromStart, 240u);
        EXPECT_EQ(merged.midiEvents[3]->deltaTimeFromStart, 480u);
        // sampleTime becomes the distance to the event before it in the merged order: 480 - 240 =
        // 240.
        EXPECT_EQ(merged.midiEvents[3]->sampleTime, 240u);
        EXPECT_EQ(merged.totalTime, 480u);
        EXPECT_EQ(merged.notesPlayed, 2u);
    }
    // The events are shared: the source track sees the merged deltas.
    EXPECT_EQ(file.tracks[0].midiEvents[1].sampleTime, 240u);
    // deltaTime keeps the distance within the event's own track, 480 ticks after its note-on, so
    // only sampleTime is rewritten by the merge.
    EXPECT_EQ(file.tracks[0].midiEvents[1].deltaTime, 480u);
    EXPECT_EQ(file.getAllMidiEventsofType(MidiChannelEvent::Note_On, MidiMetaEvent::None, false).size(), 2u);
}

// Whatever goes wrong inside, the caller sees one exception type with one outer message. The rows
// cover bad markers, impossible counts and lengths, and data that stops in the middle of an event.
TEST(BinaryContentFile, MalformedFilesFailToLoad) {
    // The chunk holds four bytes of data, a delta of 0 and the end-of-track event. A stated length
    // of 5 is therefore one byte too many, and 0x80000000 is negative when read as a signed 32-bit
    // number.
    auto withTrackLength = [](std::uint32_t length) {
        Bytes out = testmidi::Header(1, 1, 480);
        testmidi::Append(out, {'M', 'T', 'r', 'k'});
        testmidi::Append32(out, length);
        testmidi::Append(out, {0x00, 0xFF, 0x2F, 0x00});
        return out;
    };
    Bytes good = testmidi::File({Track().On(0, 74).Off(10, 74).End()});
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes badTrack = good;
    // The header chunk fills bytes 0 to 13, so byte 14 is the first letter of the track marker.
    badTrack[14] = 'X';
    // Ten bytes end just after the format field, before the track count.
    Bytes truncatedHeader(good.begin(), good.begin() + 10);
    Bytes negativeCount = testmidi::Header(1, -1, 480);
    // The header claims 30000 tracks and nothing follows it.
    Bytes moreTracksThanFile = testmidi::Header(1, 30000, 480);
    struct Case {
        const char* name;
        Bytes bytes;
        // Null where the inner reason is not fixed; such a row checks only the outer message.
        const char* inner;
    } cases[] = {
        {"empty", {}, nullptr},
        {"not MThd", badMagic, "Not a valid midi file!"},
        {"not MTrk", badTrack, "Invalid track!"},
        {"truncated header", truncatedHeader, nullptr},
        {"negative track count", negativeCount, nullptr},
        {"count beyond the file", moreTracksThanFile, nullptr},
        {"track length beyond the file", withTrackLength(5), nullptr},
        {"huge track length", withTrackLength(0x7FFFFFFF), nullptr},
        {"negative track length", withTrackLength(0x80000000u), nullptr},
        {"truncated note", testmidi::File({Track().Delta(0).Raw({0x90, 74})}), nullptr},
        {"truncated delta", testmidi::File({Track().Raw({0x81})}), nullptr},
        {"overlong delta", testmidi::File({Track().Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 1, 1})}),
         "Invalid Var Int"},
        {"sysex without F7", testmidi::File({Track().Delta(0).Raw({0xF0, 0x01, 0x02})}), nullptr},
        {"text beyond data", testmidi::File({Track().Delta(0).Raw({0xFF, 0x01, 0x10, 'a'})}), nullptr},
        {"tempo beyond data", testmidi::File({Track().Delta(0).Raw({0xFF, 0x51, 0x03, 0x07})}), nullptr},
        {"tempo too short", testmidi::File({Track().Delta(0).Raw({0xFF, 0x51, 0x01, 0x07})}), nullptr},
        {"data byte first in track", testmidi::File({Track().Delta(0).Raw({0x40, 0x40})}), nullptr},
    };
    for (const auto& c : cases) {
        std::string failure = LoadFailure(c.bytes);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. A file that loads by mistake gives "loaded" and fails here under its row's name.
        EXPECT_EQ(failure.rfind("Midi Failed to Load! / ", 0), 0u) << c.name << ": " << failure;
        if (c.inner) {
            EXPECT_EQ(failure, std::string("Midi Failed to Load! / ") + c.inner) << c.name;
        }
    }
}
