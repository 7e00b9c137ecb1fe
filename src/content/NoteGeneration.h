#pragma once
// The entry point of the content library: the bytes of a stored .bin file to one chart.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/GlobalKey.h"
#include "content/NoteData.h"

namespace Qorvane::Data {

class NoteGeneration {
public:
    using NotesCallback = std::function<void(const std::vector<NoteData>&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    // Decrypts with the settings key and generates the chart; everything runs before the call
    // returns. Decryption and parse failures throw (CryptoException, MidiLoadException,
    // NoteGenerationException) without any callback; an empty plain file reaches errorLog.
    static void LoadFileContent(std::span<const std::uint8_t> data, Difficulty difficulty,
                                const NotesCallback& callbackNoteData, const ErrorCallback& errorLog);
    static void LoadFileContent(std::span<const std::uint8_t> data, Difficulty difficulty,
                                const Qorvane::Content::ContentKey& key,
                                const NotesCallback& callbackNoteData, const ErrorCallback& errorLog);
};

}  // namespace Qorvane::Data
