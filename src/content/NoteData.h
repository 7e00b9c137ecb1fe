#pragma once
// One note of a chart, as the run reads it.

namespace Qorvane::Data {

enum class Difficulty { SuperEasy = 0, Easy = 1, Normal = 2, Advanced = 3, SuperHard = 4, NUM_TYPE = 5 };

enum class NoteDataType { Single = 0, Multi = 1, Slash = 2, Shake = 3 };

struct NoteData {
    float timeAppear = 0;  // song seconds at the note's start
    int nodeID = 0;        // MIDI note number
    float duration = 0;    // seconds; 0 for short notes
    int stringIndex = 0;   // note number mod 12: the lane code
    int noteOrder = 0;     // position in its chart
    NoteDataType type = NoteDataType::Single;
    bool isSlash = false;
    bool isShake = false;
    int numberNoteID = 0;
};

}  // namespace Qorvane::Data
