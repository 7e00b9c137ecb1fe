/*
 * Parses MIDI bytes, takes the seconds per tick from the first tempo event and walks the merged
 * events once, keeping a stack of open start ticks for each note number. A note-off closes the
 * latest open note-on of its number, and the pair becomes a NoteData if its pitch belongs to the
 * wanted difficulty. The finished list goes first to OnProgress and then to OnComplete, even when
 * it holds no notes.
 */
#include "content/ContentNoteGenerator.h"

#include "content/BinaryContentFile.h"
#include "engine/core/Log.h"

namespace Qorvane::Data {

namespace bc = Qorvane::Synth::BinaryContent;

// The index of the band is the Difficulty value, so both arrays must keep the order of the enum.
// Note 74 fails band 0 (60 to 64) and fits band 1 (72 to 76), giving Easy. Notes between bands,
// such as 66 or 110, also land in the Easy chart.
Difficulty ContentNoteGenerator::GetSuitableDifficulty(int note) {
    for (std::size_t i = 0; i < lowestNotes.size(); ++i) {
        if (note >= lowestNotes[i] && note <= highestNotes[i]) return static_cast<Difficulty>(i);
    }
    return Difficulty::Easy;
}

void ContentNoteGenerator::GenerateNotes(std::span<const std::uint8_t> source, Difficulty difficulty,
                                         const ProgressCallback& OnProgress,
                                         const CompleteCallback& OnComplete, const ErrorCallback& OnError) {
    // Ends the call here, so neither OnProgress nor OnComplete runs for an empty source.
    if (source.empty()) {
        engine::Log("Trying to parse note data from empty MIDI content, stopping progress...");
        if (OnError) OnError("MIDI file is empty");
        return;
    }
    bc::BinaryContentFile file(source);

    // One tempo per chart: the first tempo event in file order.
    auto tempos = file.getAllMidiEventsofType(bc::MidiChannelEvent::None, bc::MidiMetaEvent::Tempo, true);
    if (!tempos.empty()) {
        file.SetMicroSecondsPerQuarterNote(std::get<std::uint32_t>(tempos.front()->Parameters()[0]));
    }
    int ticksPerQuarter = file.MidiHeader().deltaTicksPerQuarterNote;
    // Must come before secondsPerTick, which divides by this value.
    if (ticksPerQuarter == 0) throw NoteGenerationException("MIDI division is 0");
    // With 500000 microseconds and 480 ticks per quarter note, a tick is 0.5 / 480 s, so 960 ticks
    // last one second.
    const float secondsPerTick =
        (static_cast<float>(file.MPQN) / 1000000.0f) / static_cast<float>(ticksPerQuarter);

    // Open note-ons per note number, over all channels, last in first out.
    std::array<std::vector<std::uint64_t>, 256> open;
    // Filled as notes close; a note-on still open after the last event adds nothing.
    std::vector<NoteData> notes;
    int strayNoteOffs = 0;
    for (const bc::BinaryContentEvent* e : file.CombinedTrack().midiEvents) {
        if (!e->isChannelEvent()) continue;
        const int number = e->parameter1;
        if (e->midiChannelEvent == bc::MidiChannelEvent::Note_On) {
            open[number].push_back(e->deltaTimeFromStart);
            continue;
        }
        if (e->midiChannelEvent != bc::MidiChannelEvent::Note_Off) continue;
        if (open[number].empty()) {
            // Common in hand-made files and harmless; failing here would make the song unplayable.
            ++strayNoteOffs;
            continue;
        }
        // Note-ons of one number at ticks 0 and 100 with note-offs at 200 and 300 pair as 100 to
        // 200 and 0 to 300.
        const std::uint64_t start = open[number].back();
        open[number].pop_back();
        // Tested after the pairing, so strayNoteOffs covers the note-offs of all pitches, not just
        // this difficulty's.
        if (GetSuitableDifficulty(number) != difficulty) continue;

        const std::uint64_t ticks = e->deltaTimeFromStart - start;
        NoteData n;
        // A length of 86 ticks gives duration 0 and Single; 87 ticks gives a real duration and
        // Multi.
        n.duration = ticks > kShortNoteTicks ? secondsPerTick * static_cast<float>(ticks) : 0.0f;
        n.type = n.duration > 0 ? NoteDataType::Multi : NoteDataType::Single;
        n.timeAppear = secondsPerTick * static_cast<float>(start);
        n.nodeID = number;
        n.stringIndex = number % 12;
        // Counts from 0 in the order notes end, so a long note can come after a shorter one that
        // started later.
        n.noteOrder = static_cast<int>(notes.size());
        notes.push_back(n);
    }
    if (strayNoteOffs > 0) {
        engine::Log("Note off without note on skipped: " + std::to_string(strayNoteOffs));
    }
    if (OnProgress) OnProgress(1.0f, notes);
    if (OnComplete) OnComplete(notes);
}

}  // namespace Qorvane::Data
