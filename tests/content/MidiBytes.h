/*
 * Assembles MIDI bytes in two stages: a Track collects events through chained calls, then File
 * writes the header and wraps each track's data in a chunk. Lengths and the track count are
 * computed from the content, so a test that needs a damaged file has to alter the finished bytes.
 */
#pragma once
// Builds small Standard MIDI Files byte by byte for the reader and chart tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testmidi {

using Bytes = std::vector<std::uint8_t>;

// Keeps the low 8 bits of each int, so callers can pass computed values without narrowing errors.
inline void Append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}

// Seven bits per byte, highest group first, with the top bit set on every byte but the last. 480
// is 3 * 128 + 96 and becomes 83 60; 0 still gives one byte.
inline void AppendVarInt(Bytes& out, std::uint32_t v) {
    Bytes groups{static_cast<std::uint8_t>(v & 0x7F)};
    while (v >>= 7) groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

inline void Append32(Bytes& out, std::uint32_t v) {
    Append(out, {int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

// Track data made of events; the caller writes the delta of each.
class Track {
public:
    // Ticks count from the previous event, not from the start of the track. Raw writes no delta,
    // so call this before it.
    Track& Delta(std::uint32_t ticks) {
        AppendVarInt(data, ticks);
        return *this;
    }
    Track& Raw(std::initializer_list<int> bytes) {
        Append(data, bytes);
        return *this;
    }
    Track& On(std::uint32_t delta, int note, int velocity = 100, int channel = 0) {
        return Delta(delta).Raw({0x90 | channel, note, velocity});
    }
    // The third argument is the channel here but the velocity in On.
    Track& Off(std::uint32_t delta, int note, int channel = 0) {
        return Delta(delta).Raw({0x80 | channel, note, 0});
    }
    // Microseconds per quarter in three bytes: 500000 becomes 07 A1 20. Bits above 24 are lost.
    Track& Tempo(std::uint32_t delta, std::uint32_t mpqn) {
        return Delta(delta).Raw(
            {0xFF, 0x51, 0x03, int(mpqn >> 16) & 0xFF, int(mpqn >> 8) & 0xFF, int(mpqn) & 0xFF});
    }
    Track& Text(std::uint32_t delta, int type, const std::string& text) {
        Delta(delta).Raw({0xFF, type});
        AppendVarInt(data, static_cast<std::uint32_t>(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Track& End(std::uint32_t delta = 0) { return Delta(delta).Raw({0xFF, 0x2F, 0x00}); }

    Bytes data;
};

inline Bytes Header(int format, int tracks, int division) {
    Bytes out{'M', 'T', 'h', 'd'};
    // Six bytes follow: three 16-bit fields, high byte first.
    Append32(out, 6);
    Append(out,
           {format >> 8, format & 0xFF, tracks >> 8, tracks & 0xFF, (division >> 8) & 0xFF, division & 0xFF});
    return out;
}

inline void AppendTrack(Bytes& out, const Bytes& trackData) {
    Append(out, {'M', 'T', 'r', 'k'});
    Append32(out, static_cast<std::uint32_t>(trackData.size()));
    out.insert(out.end(), trackData.begin(), trackData.end());
}

inline Bytes File(std::initializer_list<Track> tracks, int division = 480, int format = 1) {
    Bytes out = Header(format, static_cast<int>(tracks.size()), division);
    for (const Track& t : tracks) AppendTrack(out, t.data);
    return out;
}

}  // namespace testmidi
