#pragma once
// The header chunk of a MIDI file.

#include <cstdint>

#include "content/BinaryContentHelper.h"

namespace Qorvane::Synth::BinaryContent {

class BinaryContentHeader {
public:
    int deltaTicksPerQuarterNote = 0;
    MidiFormat midiFormat = MidiFormat::SingleTrack;
    MidiTimeFormat TimeFormat = MidiTimeFormat::TicksPerBeat;

    // Only 0, 1 and 2 are formats; anything else leaves the header as it is.
    void setMidiFormat(int format) {
        if (format >= 0 && format <= 2) midiFormat = static_cast<MidiFormat>(format);
    }
};

}  // namespace Qorvane::Synth::BinaryContent
