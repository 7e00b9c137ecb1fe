// libFuzzer target: arbitrary bytes through the whole chart path, once as a .bin file (decrypt,
// then read and chart) and once as plain MIDI. Any crash, leak or sanitizer report is a bug;
// exceptions are the expected way to refuse bad input.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/BinaryContentFile.h"
#include "content/ContentNoteGenerator.h"
#include "content/CryptoHelper.h"
#include "engine/core/Log.h"

namespace {

void Charts(std::span<const std::uint8_t> plain) {
    for (auto d : {Qorvane::Data::Difficulty::Easy, Qorvane::Data::Difficulty::Normal,
                   Qorvane::Data::Difficulty::Advanced}) {
        try {
            Qorvane::Data::ContentNoteGenerator().GenerateNotes(
                plain, d, nullptr, [](const std::vector<Qorvane::Data::NoteData>&) {},
                [](const std::string&) {});
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::LogSinks::Set(nullptr);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> input(data, size);
    const Qorvane::Content::ContentKey key{"TestOnlyPassphrase0001", {1, 2, 3, 4, 5, 6, 7, 8}};
    try {
        Charts(Qorvane::Content::CryptoHelper::DeCryptContentFile(input, key));
    } catch (const std::exception&) {
    }
    Charts(input);
    try {
        Qorvane::Synth::BinaryContent::BinaryContentFile file(input);
        file.CombineTracks();
        (void)file.getAllMidiEventsofType(Qorvane::Synth::BinaryContent::MidiChannelEvent::None,
                                          Qorvane::Synth::BinaryContent::MidiMetaEvent::Tempo, false);
        for (const auto& t : file.tracks) {
            for (const auto& e : t.midiEvents) (void)e.Parameters();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
