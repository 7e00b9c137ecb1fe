/*
 * Builds a MIDI file in memory. Each chunk body is put together first, because its byte length is
 * written in front of it. WriteMidi emits the header, a track with title, tempo and metre, and
 * then one track per MidiTrack through NoteTrack. Meta writes no delta time, so its caller has to
 * put a VarInt before it.
 */
#include "songmaker/MidiWriter.h"

#include <algorithm>

namespace songmaker {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Seven bits per byte, highest group first, with the top bit set on all but the last: 480 becomes
// 0x83 0x60. Five groups are enough for 32 bits.
void VarInt(Bytes& out, std::uint32_t v) {
    std::uint8_t groups[5];
    int n = 0;
    groups[n++] = v & 0x7F;
    while (v >>= 7) groups[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(groups[--n]);
}

void Be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(Bytes& out, const char* tag, const Bytes& body) {
    out.insert(out.end(), tag, tag + 4);
    Be32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void Meta(Bytes& track, int type, const Bytes& data) {
    track.push_back(0xFF);
    track.push_back(static_cast<std::uint8_t>(type));
    VarInt(track, static_cast<std::uint32_t>(data.size()));
    track.insert(track.end(), data.begin(), data.end());
}

Bytes TextBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes NoteTrack(const MidiTrack& t) {
    struct Event {
        std::uint32_t tick;
        bool on;
        std::size_t order;
        const MidiNote* note;
    };
    std::vector<Event> events;
    for (std::size_t i = 0; i < t.notes.size(); ++i) {
        events.push_back({t.notes[i].tick, true, i, &t.notes[i]});
        events.push_back({t.notes[i].tick + t.notes[i].length, false, i, &t.notes[i]});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        // Otherwise the end of one note would cut off a repeat of the same pitch starting at that
        // tick. For the same reason a note needs a length of at least one tick.
        if (a.on != b.on) return !a.on;  // offs first
        return a.order < b.order;
    });
    Bytes body;
    Meta(body, 0x03, TextBytes(t.name));
    std::uint32_t last = 0;
    int status = -1;
    for (const auto& e : events) {
        VarInt(body, e.tick - last);
        last = e.tick;
        int s = (e.on ? 0x90 : 0x80) | (e.note->channel & 0x0F);
        // The status byte may be left out only while it repeats. Meta events cancel it, and here
        // they stand only before and after the loop.
        if (s != status) body.push_back(static_cast<std::uint8_t>(s));
        status = s;
        body.push_back(static_cast<std::uint8_t>(e.note->pitch & 0x7F));
        body.push_back(static_cast<std::uint8_t>(e.on ? (e.note->velocity & 0x7F) : 0));
    }
    VarInt(body, 0);
    Meta(body, 0x2F, {});
    return body;
}

}  // namespace

std::vector<std::uint8_t> WriteMidi(int bpm, int ticksPerQuarter, const std::string& title,
                                    const std::vector<MidiTrack>& tracks) {
    Bytes out;
    Bytes header;
    header.insert(header.end(), {0x00, 0x01});
    int count = static_cast<int>(tracks.size()) + 1;
    header.push_back(static_cast<std::uint8_t>(count >> 8));
    header.push_back(static_cast<std::uint8_t>(count));
    // A clear top bit marks the division as ticks per quarter note.
    header.push_back(static_cast<std::uint8_t>((ticksPerQuarter >> 8) & 0x7F));
    header.push_back(static_cast<std::uint8_t>(ticksPerQuarter));
    Chunk(out, "MThd", header);

    Bytes conductor;
    // Microseconds per quarter note, stored in three bytes: 120 bpm gives 500000, or 07 A1 20. bpm
    // must not be zero, and below 4 the value no longer fits.
    std::uint32_t mpqn = static_cast<std::uint32_t>(60000000 / bpm);
    VarInt(conductor, 0);
    Meta(conductor, 0x03, TextBytes(title));
    VarInt(conductor, 0);
    Meta(conductor, 0x51,
         {static_cast<std::uint8_t>(mpqn >> 16), static_cast<std::uint8_t>(mpqn >> 8),
          static_cast<std::uint8_t>(mpqn)});
    VarInt(conductor, 0);
    Meta(conductor, 0x58, {4, 2, 24, 8});
    VarInt(conductor, 0);
    Meta(conductor, 0x2F, {});
    Chunk(out, "MTrk", conductor);

    for (const auto& t : tracks) {
        Bytes body;
        // Delta time of the track name, the first event NoteTrack writes.
        VarInt(body, 0);
        Bytes notes = NoteTrack(t);
        body.insert(body.end(), notes.begin(), notes.end());
        Chunk(out, "MTrk", body);
    }
    return out;
}

}  // namespace songmaker
