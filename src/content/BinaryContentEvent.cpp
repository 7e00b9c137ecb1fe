/*
 * Presents an event's values as one array of five slots, however the event holds them. Values
 * stored through SetMetaParameters take precedence; without them, Parameters builds the array on
 * each call from the channel event kind.
 */
#include "content/BinaryContentEvent.h"

namespace Qorvane::Synth::BinaryContent {

EventParameters BinaryContentEvent::Parameters() const {
    if (metaParameters_) return *metaParameters_;
    EventParameters p;
    switch (midiChannelEvent) {
        case MidiChannelEvent::Note_On:
        case MidiChannelEvent::Note_Off:
        case MidiChannelEvent::Controller:
            p[0] = channel;
            p[1] = parameter1;
            p[2] = parameter2;
            break;
        case MidiChannelEvent::Program_Change:
            p[0] = channel;
            p[1] = parameter1;
            break;
        case MidiChannelEvent::Note_Aftertouch:
        case MidiChannelEvent::Channel_Aftertouch:
        case MidiChannelEvent::Pitch_Bend:
            p[0] = channel;
            break;
        // Kinds without a case, such as None, return five empty (monostate) slots.
        default:
            break;
    }
    return p;
}

void BinaryContentEvent::SetMetaParameters(EventParameters parameters) {
    // Replaces whatever was stored before; the event owns the new array.
    metaParameters_ = std::make_unique<const EventParameters>(std::move(parameters));
}

}  // namespace Qorvane::Synth::BinaryContent
