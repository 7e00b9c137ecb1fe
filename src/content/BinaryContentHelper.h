/*
 * Names the kinds into which the MIDI reader sorts events and header fields. An event carries one
 * channel kind and one meta kind, and None in one of them leaves the other to tell what it is. The
 * aliases at the end let other code use the enums without the class name.
 */
#pragma once
// Kinds of events and file formats of the Standard MIDI File reader.

#include <cstdint>

namespace Qorvane::Synth::BinaryContent {

class BinaryContentHelper {
public:
    enum class MidiChannelEvent : std::uint8_t {
        None,
        Note_On,
        Note_Off,
        Note_Aftertouch,
        Controller,
        Program_Change,
        Channel_Aftertouch,
        Pitch_Bend,
        Unknown
    };
    enum class MidiMetaEvent : std::uint8_t {
        None,
        Sequence_Number,
        Text_Event,
        Copyright_Notice,
        Sequence_Or_Track_Name,
        Instrument_Name,
        Lyric_Text,
        Marker_Text,
        Cue_Point,
        Midi_Channel_Prefix_Assignment,
        End_of_Track,
        Tempo,
        Smpte_Offset,
        Time_Signature,
        Key_Signature,
        Sequencer_Specific_Event,
        Unknown
    };
    // The order matches the format numbers 0, 1 and 2 in the file, which setMidiFormat casts
    // directly, so it must not change.
    enum class MidiFormat : std::uint8_t { SingleTrack, MultiTrack, MultiSong };
    enum class MidiTimeFormat : std::uint8_t { TicksPerBeat, FamesPerSecond };
};

using MidiChannelEvent = BinaryContentHelper::MidiChannelEvent;
using MidiMetaEvent = BinaryContentHelper::MidiMetaEvent;
using MidiFormat = BinaryContentHelper::MidiFormat;
using MidiTimeFormat = BinaryContentHelper::MidiTimeFormat;

}  // namespace Qorvane::Synth::BinaryContent
