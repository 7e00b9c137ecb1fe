#pragma once
// One event of a MIDI track, with its tick times.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/BinaryContentHelper.h"

namespace Qorvane::Synth::BinaryContent {

// The loosely typed event values: bytes, lengths and tempos, texts, raw data.
using EventParameter =
    std::variant<std::monostate, std::uint8_t, std::uint32_t, std::string, std::vector<std::uint8_t>>;
using EventParameters = std::array<EventParameter, 5>;

class BinaryContentEvent {
public:
    std::uint32_t sampleTime = 0;          // delta ticks; rewritten by the track merge
    std::uint32_t deltaTime = 0;           // delta ticks as read
    std::uint64_t deltaTimeFromStart = 0;  // absolute tick within its own track
    MidiMetaEvent midiMetaEvent = MidiMetaEvent::None;
    MidiChannelEvent midiChannelEvent = MidiChannelEvent::None;
    std::uint8_t parameter1 = 0;
    std::uint8_t parameter2 = 0;
    std::uint8_t channel = 0;

    bool isChannelEvent() const { return midiMetaEvent == MidiMetaEvent::None; }

    // Channel events give [0] channel, [1] and [2] their data bytes (as far as the kind has
    // them); meta events give what was stored for them.
    EventParameters Parameters() const;
    void SetMetaParameters(EventParameters parameters);

private:
    // Only meta events carry stored values; kept apart so that the many note events stay small.
    std::unique_ptr<const EventParameters> metaParameters_;
};

}  // namespace Qorvane::Synth::BinaryContent
