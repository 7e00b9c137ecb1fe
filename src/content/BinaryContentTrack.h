#pragma once
// A MIDI track as read, and the merged track of a whole file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/BinaryContentEvent.h"

namespace Qorvane::Synth::BinaryContent {

class BinaryContentTrack {
public:
    std::uint32_t notesPlayed = 0;               // note-on messages, velocity 0 included
    std::uint64_t totalTime = 0;                 // sum of the deltas
    std::vector<std::uint8_t> programs{0};       // programs on channels other than 9
    std::vector<std::uint8_t> drumPrograms{0};   // programs on channel 9
    std::vector<BinaryContentEvent> midiEvents;  // file order
    std::optional<std::string> trackName, lyricText, markerText;
};

// The merged track shares its events with the file's tracks: the merge rewrites their
// sampleTime to deltas in merged order.
class BinaryContentCombinedTrack {
public:
    std::uint32_t notesPlayed = 0;
    std::uint64_t totalTime = 0;
    std::vector<std::uint8_t> programs;
    std::vector<std::uint8_t> drumPrograms;
    std::vector<BinaryContentEvent*> midiEvents;  // tick order; stable over tracks, then file order
};

}  // namespace Qorvane::Synth::BinaryContent
