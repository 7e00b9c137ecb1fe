#pragma once
// A whole Standard MIDI File read from memory: header, tracks of events with tick times, and
// on demand all tracks merged into one tick-ordered track.
//
// The reader checks every bound against the bytes it was given: a chunk or event that runs past
// its data fails the whole file with MidiLoadException ("Midi Failed to Load!"), never reads or
// allocates beyond the input, and no partial file is returned.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/BinaryContentHeader.h"
#include "content/BinaryContentTrack.h"

namespace Qorvane::Synth::BinaryContent {

// The failure of one read step ("Invalid Var Int", "Invalid track!", ...).
class MidiFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the constructor throws: "Midi Failed to Load!", with the inner failure's text.
class MidiLoadException : public std::runtime_error {
public:
    explicit MidiLoadException(std::string inner)
        : std::runtime_error("Midi Failed to Load!"), inner_(std::move(inner)) {}
    const std::string& inner() const { return inner_; }

private:
    std::string inner_;
};

class BinaryContentFile {
public:
    explicit BinaryContentFile(std::span<const std::uint8_t> byteArray);
    // The merged track points into the tracks' events, so a file is moved, never copied.
    BinaryContentFile(const BinaryContentFile&) = delete;
    BinaryContentFile& operator=(const BinaryContentFile&) = delete;
    BinaryContentFile(BinaryContentFile&&) = default;
    BinaryContentFile& operator=(BinaryContentFile&&) = default;

    std::uint32_t BPM = 120;
    std::uint32_t MPQN = 500000;
    bool sequenceReadyFormat = false;
    BinaryContentHeader mheader;
    std::vector<BinaryContentTrack> tracks;

    // Built on first use.
    const BinaryContentCombinedTrack& CombinedTrack();
    // Always rebuilds the merged track.
    void CombineTracks();

    // Events whose kinds both equal the asked ones (a meta query passes MidiChannelEvent::None).
    // Scans the merged track when it exists and isRequireOriginal is false, else every track.
    std::vector<const BinaryContentEvent*> getAllMidiEventsofType(MidiChannelEvent eventChannelType,
                                                                  MidiMetaEvent eventMetaType,
                                                                  bool isRequireOriginal) const;

    std::uint32_t MicroSecondsPerQuarterNote() const { return MPQN; }
    void SetMicroSecondsPerQuarterNote(std::uint32_t value) {
        MPQN = value;
        BPM = value == 0 ? 0 : 60000000u / value;
    }
    const BinaryContentHeader& MidiHeader() const { return mheader; }

    // One variable-length quantity (at most 4 bytes) at currentIndex; numOfBytes gets the bytes
    // used. Throws MidiFormatException past the end of data or on a fourth byte with bit 7 set.
    static std::uint32_t ReadDeltaTime(std::span<const std::uint8_t> data, std::size_t currentIndex,
                                       int& numOfBytes);
    static std::uint8_t GetChannel(std::uint8_t statusbyte) { return statusbyte & 0x0F; }

private:
    std::optional<BinaryContentCombinedTrack> combinedTrack_;
};

}  // namespace Qorvane::Synth::BinaryContent
