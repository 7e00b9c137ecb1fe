/*
 * Joins decryption and chart generation: the stored bytes are decrypted first, and the plain MIDI
 * bytes then go to a ContentNoteGenerator whose callbacks forward to the caller's. The two
 * overloads differ just in where the key comes from.
 */
#include "content/NoteGeneration.h"

#include "content/ContentNoteGenerator.h"
#include "content/CryptoHelper.h"

namespace Qorvane::Data {

namespace {

// Either callback may be empty; the lambdas test for that because calling an empty std::function
// throws. They capture by reference, which holds because they run before GenerateNotes returns.
void Generate(const Qorvane::Content::Bytes& plain, Difficulty difficulty,
              const NoteGeneration::NotesCallback& callbackNoteData,
              const NoteGeneration::ErrorCallback& errorLog) {
    ContentNoteGenerator generator;
    generator.GenerateNotes(
        plain, difficulty, [](float, const std::vector<NoteData>&) {},
        [&](const std::vector<NoteData>& notes) {
            if (callbackNoteData) callbackNoteData(notes);
        },
        [&](const std::string& text) {
            if (errorLog) errorLog(text);
        });
}

}  // namespace

void NoteGeneration::LoadFileContent(std::span<const std::uint8_t> data, Difficulty difficulty,
                                     const NotesCallback& callbackNoteData, const ErrorCallback& errorLog) {
    // The decrypted bytes are a temporary that lives until Generate returns.
    Generate(Qorvane::Content::CryptoHelper::DeCryptContentFile(data), difficulty, callbackNoteData,
             errorLog);
}

void NoteGeneration::LoadFileContent(std::span<const std::uint8_t> data, Difficulty difficulty,
                                     const Qorvane::Content::ContentKey& key,
                                     const NotesCallback& callbackNoteData, const ErrorCallback& errorLog) {
    Generate(Qorvane::Content::CryptoHelper::DeCryptContentFile(data, key), difficulty, callbackNoteData,
             errorLog);
}

}  // namespace Qorvane::Data
