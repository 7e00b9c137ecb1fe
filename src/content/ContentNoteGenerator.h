#pragma once
// Turns plain MIDI bytes into the chart of one difficulty: the notes whose pitch lies in that
// difficulty's band, paired note-on to note-off, with times in seconds at the file's first tempo.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/NoteData.h"

namespace Qorvane::Data {

// A file that parses but cannot make a chart (a division of 0).
class NoteGenerationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentNoteGenerator {
public:
    using ProgressCallback = std::function<void(float, const std::vector<NoteData>&)>;
    using CompleteCallback = std::function<void(const std::vector<NoteData>&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    // Pitch bands by Difficulty, bounds inclusive.
    static constexpr std::array<std::uint8_t, 5> lowestNotes{60, 72, 84, 96, 120};
    static constexpr std::array<std::uint8_t, 5> highestNotes{64, 76, 88, 102, 124};
    // Notes no longer than this many ticks are short (duration 0).
    static constexpr std::uint64_t kShortNoteTicks = 86;

    virtual ~ContentNoteGenerator() = default;

    // An empty source reports "MIDI file is empty" through OnError. A parse failure
    // (MidiLoadException) or a division of 0 (NoteGenerationException) throws and calls nothing.
    // A note-off with no open note-on of its number is skipped (logged once per call).
    virtual void GenerateNotes(std::span<const std::uint8_t> source, Difficulty difficulty,
                               const ProgressCallback& OnProgress, const CompleteCallback& OnComplete,
                               const ErrorCallback& OnError);

    // The first difficulty whose band holds the note, else Easy.
    static Difficulty GetSuitableDifficulty(int note);
};

}  // namespace Qorvane::Data
