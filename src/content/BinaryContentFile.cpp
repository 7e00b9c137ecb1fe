/*
 * Parses a Standard MIDI File held in memory and merges its tracks on demand. The constructor runs
 * ParseFile, which reads the header and gives each track's bytes to a TrackParser of its own; that
 * one reads events through a ByteCursor and adds up their ticks. CombineTracks sorts pointers to
 * those events by tick and rewrites their sampleTime, so the tracks own the events and the merged
 * track only refers to them. Read failures travel as MidiFormatException and leave the constructor
 * as MidiLoadException.
 */
#include "content/BinaryContentFile.h"

#include <algorithm>
#include <string_view>

namespace Qorvane::Synth::BinaryContent {

namespace {

// A cursor over one span that refuses to read past its end.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    // Cannot wrap below zero: pos_ moves only over bytes that were already checked or found, so it
    // never passes the end.
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    std::span<const std::uint8_t> data() const { return data_; }

    // Compares with what is left instead of adding to pos_, so a huge count cannot overflow the
    // test. A failed check leaves the position unchanged.
    void Need(std::size_t count, const char* what) const {
        if (count > remaining()) throw MidiFormatException(std::string("Unexpected end of data in ") + what);
    }
    std::uint8_t Peek(const char* what) const {
        Need(1, what);
        return data_[pos_];
    }
    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }
    // The result is a view into the input, not a copy; whatever must outlive the input has to be
    // copied out of it.
    std::span<const std::uint8_t> Take(std::size_t count, const char* what) {
        Need(count, what);
        auto out = data_.subspan(pos_, count);
        pos_ += count;
        return out;
    }
    // Big-endian and signed: 00 60 gives 96, FF FF gives -1.
    std::int16_t Int16(const char* what) {
        auto b = Take(2, what);
        return static_cast<std::int16_t>((b[0] << 8) | b[1]);
    }
    // The shifts are done unsigned, since a first byte of 0x80 or more would not fit a signed int.
    // Such a value comes out negative, which ParseFile rejects for track lengths.
    std::int32_t Int32(const char* what) {
        auto b = Take(4, what);
        return static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                         (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
    }
    // Consumes four bytes whether or not they match. The lengths are compared too, so only a
    // four-character tag can match.
    bool Tag(std::string_view tag) {
        auto b = Take(4, "chunk name");
        return std::equal(b.begin(), b.end(), tag.begin(), tag.end(),
                          [](std::uint8_t x, char y) { return x == static_cast<std::uint8_t>(y); });
    }
    std::uint32_t VarInt() {
        int used = 0;
        std::uint32_t value = BinaryContentFile::ReadDeltaTime(data_, pos_, used);
        pos_ += static_cast<std::size_t>(used);
        return value;
    }
    // Does no check of its own: callers pass only a distance they have already peeked at or
    // searched through.
    void Skip(std::size_t count) { pos_ += count; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Keeps the order of first appearance. The linear search stays short, as a byte has at most 256
// different values.
void AddProgramOnce(std::vector<std::uint8_t>& list, std::uint8_t program) {
    if (std::find(list.begin(), list.end(), program) == list.end()) list.push_back(program);
}

std::string Text(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Parses the events of one track's data.
class TrackParser {
public:
    TrackParser(std::span<const std::uint8_t> data, BinaryContentTrack& track) : in_(data), track_(track) {
        // Every event takes at least two bytes; a guess that avoids most regrowth.
        track_.midiEvents.reserve(data.size() / 3);
    }

    // Ends because each event consumes at least two bytes or throws. The length of the data
    // decides when to stop; an End_of_Track event does not.
    void Run() {
        while (!in_.atEnd()) ReadEvent();
    }

private:
    void ReadEvent() {
        BinaryContentEvent e;
        std::uint32_t delta = in_.VarInt();
        e.sampleTime = e.deltaTime = delta;
        tick_ += delta;
        e.deltaTimeFromStart = tick_;
        track_.totalTime += delta;

        std::size_t statusPosition = in_.position();
        std::uint8_t s = in_.Peek("event status");
        std::uint8_t status;
        if (s >= 0x80) {
            status = s;
            channel_ = BinaryContentFile::GetChannel(s);
            in_.Skip(1);
        } else {
            // Running status: s is the first data byte. Without a stored status the byte
            // means nothing, and skipping it could hide a damaged file.
            if (storedStatus_ == 0) throw MidiFormatException("Data byte without a status");
            status = storedStatus_;
        }
        // Keeps the kind for running status, while channel_ keeps the channel: after 0x93 these
        // are 0x90 and 3, so a following delta, 3C, 40 is another note-on on channel 3. 0xFF is
        // kept whole because masking would turn it into 0xF0, the system exclusive case.
        storedStatus_ = status == 0xFF ? 0xFF : static_cast<std::uint8_t>(status & 0xF0);
        e.channel = channel_;

        switch (storedStatus_) {
            case 0x80:
                ReadTwoBytes(e, MidiChannelEvent::Note_Off);
                break;
            case 0x90:
                ReadTwoBytes(e, MidiChannelEvent::Note_On);
                // MIDI lets a note-on with velocity 0 stand for a note-off, so later code needs to
                // test only the kind.
                if (e.parameter2 == 0) e.midiChannelEvent = MidiChannelEvent::Note_Off;
                ++track_.notesPlayed;
                break;
            case 0xA0:
                ReadTwoBytes(e, MidiChannelEvent::Note_Aftertouch);
                break;
            case 0xB0:
                ReadTwoBytes(e, MidiChannelEvent::Controller);
                break;
            case 0xC0:
                e.midiChannelEvent = MidiChannelEvent::Program_Change;
                e.parameter1 = in_.Byte("program change");
                // Channels count from 0 here, so 9 is MIDI channel 10, the percussion channel of
                // General MIDI.
                AddProgramOnce(channel_ == 9 ? track_.drumPrograms : track_.programs, e.parameter1);
                break;
            case 0xD0:
                e.midiChannelEvent = MidiChannelEvent::Channel_Aftertouch;
                e.parameter1 = in_.Byte("channel aftertouch");
                break;
            case 0xE0:
                ReadTwoBytes(e, MidiChannelEvent::Pitch_Bend);
                break;
            case 0xF0:
                SkipSystemExclusive(statusPosition);
                break;
            case 0xFF:
                ReadMeta(e);
                break;
            default:
                break;  // unreachable: every class above 0x80 is listed
        }
        // Events whose content was skipped are stored as well: CombineTracks adds up the deltas
        // again, and a missing one would pull every later event of the track forward.
        track_.midiEvents.push_back(std::move(e));
    }

    void ReadTwoBytes(BinaryContentEvent& e, MidiChannelEvent kind) {
        auto d = in_.Take(2, "channel event");
        e.midiChannelEvent = kind;
        e.parameter1 = d[0];
        e.parameter2 = d[1];
    }

    // Everything from the status position up to and including the first 0xF7.
    void SkipSystemExclusive(std::size_t statusPosition) {
        auto all = in_.data();
        auto end = std::find(all.begin() + static_cast<std::ptrdiff_t>(statusPosition), all.end(), 0xF7);
        if (end == all.end()) throw MidiFormatException("System exclusive event without end");
        // The cursor may already stand past the status byte, so its position is subtracted. With
        // the status at 4, the cursor at 5 and 0xF7 at 9, it skips 9 + 1 - 5 = 5 bytes and lands
        // on 10.
        in_.Skip(static_cast<std::size_t>(end - all.begin()) + 1 - in_.position());
    }

    void ReadMeta(BinaryContentEvent& e) {
        std::uint8_t type = in_.Byte("meta event");
        std::uint32_t length = in_.VarInt();
        // Taking the whole payload before looking at the type keeps the cursor on the next event,
        // even for types the switch does not know or reads only in part.
        auto data = in_.Take(length, "meta event data");
        EventParameters p;
        switch (type) {
            case 0x00:
                e.midiMetaEvent = MidiMetaEvent::Sequence_Number;
                break;
            case 0x01:
            case 0x02:
            case 0x03:
                e.midiMetaEvent = type == 0x01   ? MidiMetaEvent::Text_Event
                                  : type == 0x02 ? MidiMetaEvent::Copyright_Notice
                                                 : MidiMetaEvent::Sequence_Or_Track_Name;
                // Holds only the low 8 bits, so a length of 300 gives 44; p[0] has the full
                // length.
                e.parameter1 = static_cast<std::uint8_t>(length);
                p[0] = length;
                p[1] = Text(data);
                // A later name event in the same track replaces an earlier one; the lyric and
                // marker texts below work the same way.
                if (type == 0x03) track_.trackName = Text(data);
                e.SetMetaParameters(std::move(p));
                break;
            case 0x04:
            case 0x07:
                e.midiMetaEvent = type == 0x04 ? MidiMetaEvent::Instrument_Name : MidiMetaEvent::Cue_Point;
                p[0] = Text(data);
                e.SetMetaParameters(std::move(p));
                break;
            case 0x05:
                e.midiMetaEvent = MidiMetaEvent::Lyric_Text;
                p[0] = Text(data);
                track_.lyricText = Text(data);
                e.SetMetaParameters(std::move(p));
                break;
            case 0x06:
                e.midiMetaEvent = MidiMetaEvent::Marker_Text;
                p[0] = Text(data);
                track_.markerText = Text(data);
                e.SetMetaParameters(std::move(p));
                break;
            case 0x20:
                e.midiMetaEvent = MidiMetaEvent::Midi_Channel_Prefix_Assignment;
                e.parameter1 = static_cast<std::uint8_t>(length);
                p[0] = length;
                if (!data.empty()) p[1] = data[0];
                e.SetMetaParameters(std::move(p));
                break;
            case 0x2F:
                e.midiMetaEvent = MidiMetaEvent::End_of_Track;
                break;
            case 0x51:
                if (data.size() < 3) throw MidiFormatException("Tempo event shorter than 3 bytes");
                e.midiMetaEvent = MidiMetaEvent::Tempo;
                // Microseconds per quarter note, high byte first: 07 A1 20 gives 500000, which is
                // 120 beats per minute.
                p[0] =
                    (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | std::uint32_t{data[2]};
                p[4] = length;
                e.SetMetaParameters(std::move(p));
                break;
            case 0x54:
            case 0x58:
            case 0x59:
                e.midiMetaEvent = type == 0x54   ? MidiMetaEvent::Smpte_Offset
                                  : type == 0x58 ? MidiMetaEvent::Time_Signature
                                                 : MidiMetaEvent::Key_Signature;
                // Copies what is there, up to four bytes; slots beyond a shorter payload stay
                // empty. A time signature of 04 02 18 08 gives 4, 2, 24, 8.
                for (std::size_t i = 0; i < std::min<std::size_t>(data.size(), 4); ++i) p[i] = data[i];
                e.SetMetaParameters(std::move(p));
                break;
            case 0x7F:
                e.midiMetaEvent = MidiMetaEvent::Sequencer_Specific_Event;
                p[4] = length;
                p[0] = std::vector<std::uint8_t>(data.begin(), data.end());
                e.SetMetaParameters(std::move(p));
                break;
            default:
                break;  // skipped whole
        }
    }

    ByteCursor in_;
    BinaryContentTrack& track_;
    std::uint64_t tick_ = 0;
    // 0 means no status has been read yet; a real one is at least 0x80.
    std::uint8_t storedStatus_ = 0;
    std::uint8_t channel_ = 0;
};

// Fills header and tracks as it reads, so after an exception they hold part of the file. The
// constructor lets the exception out, so no caller sees that state.
void ParseFile(std::span<const std::uint8_t> bytes, BinaryContentHeader& header,
               std::vector<BinaryContentTrack>& tracks) {
    ByteCursor in(bytes);
    if (!in.Tag("MThd")) throw MidiFormatException("Not a valid midi file!");
    in.Int32("header length");  // the body is taken to be 6 bytes whatever it says
    header.setMidiFormat(in.Int16("header format"));
    int count = in.Int16("track count");
    if (count < 0) throw MidiFormatException("Negative track count");
    // A file without tracks loads successfully; the division is not read, and the tick count and
    // time format keep their defaults.
    if (count == 0) return;
    int division = in.Int16("division");
    // Int16 may have made the value negative, but the sign extension leaves the low 16 bits intact
    // for both masks. 0x01E0 gives 480 ticks per quarter note.
    header.deltaTicksPerQuarterNote = division & 0x7FFF;
    header.TimeFormat = (division & 0x8000) ? MidiTimeFormat::FamesPerSecond : MidiTimeFormat::TicksPerBeat;

    // Tracks are added as they are read, so a count larger than the file allocates nothing.
    for (int i = 0; i < count; ++i) {
        // Chunks of other kinds are not skipped: one found where a track is expected fails the
        // whole file. Bytes after the last counted track are ignored.
        if (!in.Tag("MTrk")) throw MidiFormatException("Invalid track!");
        std::int32_t length = in.Int32("track length");
        if (length < 0) throw MidiFormatException("Negative track length");
        if (static_cast<std::size_t>(length) > in.remaining()) {
            throw MidiFormatException("Track length beyond the end of the file");
        }
        BinaryContentTrack track;
        // The parser sees only this chunk's bytes, so a damaged event cannot read on into the next
        // track.
        TrackParser(in.Take(static_cast<std::size_t>(length), "track"), track).Run();
        tracks.push_back(std::move(track));
    }
}

}  // namespace

BinaryContentFile::BinaryContentFile(std::span<const std::uint8_t> byteArray) {
    // Callers need to catch only one type for bad data and for lack of memory. As the constructor
    // throws, no half-filled object remains.
    try {
        ParseFile(byteArray, mheader, tracks);
    } catch (const MidiFormatException& e) {
        throw MidiLoadException(e.what());
    } catch (const std::bad_alloc&) {
        throw MidiLoadException("Out of memory");
    }
}

std::uint32_t BinaryContentFile::ReadDeltaTime(std::span<const std::uint8_t> data, std::size_t currentIndex,
                                               int& numOfBytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (currentIndex + static_cast<std::size_t>(i) >= data.size()) {
            throw MidiFormatException("Unexpected end of data in delta time");
        }
        std::uint8_t b = data[currentIndex + static_cast<std::size_t>(i)];
        // Each byte adds its low seven bits, and bit 7 says that another follows: 81 48 gives (1
        // << 7) | 72 = 200 with two bytes used. Four bytes make 28 bits, so the value always fits.
        value = (value << 7) | (b & 0x7Fu);
        if ((b & 0x80) == 0) {
            // Set only on success; when the function throws, the caller's count is untouched.
            numOfBytes = i + 1;
            return value;
        }
    }
    throw MidiFormatException("Invalid Var Int");
}

// Later changes to the tracks do not show here until CombineTracks is called again.
const BinaryContentCombinedTrack& BinaryContentFile::CombinedTrack() {
    if (!combinedTrack_) CombineTracks();
    return *combinedTrack_;
}

// Stores pointers into each track's midiEvents. Adding or removing events there afterwards can
// leave them dangling, so the merge must then be run again before the merged track is used.
void BinaryContentFile::CombineTracks() {
    BinaryContentCombinedTrack merged;
    std::size_t total = 0;
    for (const auto& t : tracks) {
        for (auto p : t.programs) AddProgramOnce(merged.programs, p);
        for (auto p : t.drumPrograms) AddProgramOnce(merged.drumPrograms, p);
        merged.notesPlayed += t.notesPlayed;
        total += t.midiEvents.size();
    }

    // Ticks come from the deltas as read (never from sampleTime, which an earlier merge has
    // rewritten), so merging twice gives the same track.
    struct Entry {
        std::uint64_t tick;
        BinaryContentEvent* event;
    };
    std::vector<Entry> entries;
    entries.reserve(total);
    for (auto& t : tracks) {
        std::uint64_t tick = 0;
        for (auto& e : t.midiEvents) {
            tick += e.deltaTime;
            entries.push_back({tick, &e});
        }
    }
    // The sort has to be stable: events on the same tick keep their track order, and within a
    // track their file order, so a program change written before a note still comes first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.tick < b.tick; });

    merged.midiEvents.reserve(total);
    std::uint64_t previous = 0;
    for (const auto& entry : entries) {
        // Becomes the distance from the previous merged event. Ticks 0, 480 in one track and 240,
        // 480 in the next give 0, 240, 240, 0. The distance is never larger than the event's own
        // delta, because its predecessor in the track sorts before it, so the cast loses nothing.
        entry.event->sampleTime = static_cast<std::uint32_t>(entry.tick - previous);
        merged.totalTime += entry.tick - previous;
        previous = entry.tick;
        merged.midiEvents.push_back(entry.event);
    }
    // Assigned last, so an earlier merged track stays in place if building the new one throws.
    combinedTrack_ = std::move(merged);
}

// The pointers belong to the file's tracks and must not outlive them. A channel query passes
// MidiMetaEvent::None; None for both finds events stored without a kind, such as system exclusive
// ones.
std::vector<const BinaryContentEvent*> BinaryContentFile::getAllMidiEventsofType(
    MidiChannelEvent eventChannelType, MidiMetaEvent eventMetaType, bool isRequireOriginal) const {
    std::vector<const BinaryContentEvent*> found;
    auto matches = [&](const BinaryContentEvent& e) {
        return e.midiChannelEvent == eventChannelType && e.midiMetaEvent == eventMetaType;
    };
    // This branch returns events in tick order across all tracks; the other returns them track by
    // track.
    if (combinedTrack_ && !isRequireOriginal) {
        for (const BinaryContentEvent* e : combinedTrack_->midiEvents) {
            if (matches(*e)) found.push_back(e);
        }
    } else {
        for (const auto& t : tracks) {
            for (const auto& e : t.midiEvents) {
                if (matches(e)) found.push_back(&e);
            }
        }
    }
    return found;
}

}  // namespace Qorvane::Synth::BinaryContent
