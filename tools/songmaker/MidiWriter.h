#pragma once
// Writes Standard MIDI Files: a format 1 file of named tracks of notes, with the tempo and a
// 4/4 time signature in the first track. Note-offs come before note-ons at the same tick, and
// note events use running status.

#include <cstdint>
#include <string>
#include <vector>

namespace songmaker {

struct MidiNote {
    std::uint32_t tick;
    std::uint32_t length;
    int pitch;
    int velocity;
    int channel = 0;
};

struct MidiTrack {
    std::string name;
    std::vector<MidiNote> notes;
};

std::vector<std::uint8_t> WriteMidi(int bpm, int ticksPerQuarter, const std::string& title,
                                    const std::vector<MidiTrack>& tracks);

}  // namespace songmaker
