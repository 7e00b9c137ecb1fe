#pragma once
// A composed song: the notes every instrument plays, in ticks, with the section plan that the
// chart maker follows.

#include <cstdint>
#include <string>
#include <vector>

namespace songmaker {

constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerStep = kTicksPerQuarter / 4;  // a sixteenth note
constexpr int kStepsPerBar = 16;
constexpr int kTicksPerBar = kTicksPerStep * kStepsPerBar;

enum class Part { Lead, Bass, Pad, Kick, Snare, Clap, HatClosed, HatOpen, Crash };

enum class SectionKind { Intro, Verse, Chorus, Bridge, Outro };

struct Section {
    SectionKind kind;
    int startBar;
    int bars;
    int EndBar() const { return startBar + bars; }
};

struct MusicNote {
    std::uint32_t tick;
    std::uint32_t length;
    int pitch;       // MIDI note number; ignored by the drums
    float velocity;  // 0..1
    Part part;
};

enum class LeadVoice { Pulse, Saw, Bell, Pluck };
enum class BassVoice { Sub, Saw, Pluck };

struct Sound {
    LeadVoice lead = LeadVoice::Pulse;
    BassVoice bass = BassVoice::Sub;
    float swing = 0;  // delay of odd sixteenths, in steps
    bool pad = true;
};

struct Arrangement {
    int bpm = 120;
    int bars = 0;
    Sound sound;
    std::vector<Section> sections;
    std::vector<MusicNote> notes;

    double SecondsPerTick() const { return 60.0 / bpm / kTicksPerQuarter; }
    double Seconds() const { return bars * kTicksPerBar * SecondsPerTick(); }
};

}  // namespace songmaker
