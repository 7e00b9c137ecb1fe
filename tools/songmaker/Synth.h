#pragma once
// A small synthesizer for our songs: lead, bass, pad and drum voices rendered note by note into
// stereo buses, a delay and a room on a send, and one master gain that sets the peak to
// -1 dBFS, so the mix never clips.

#include <vector>

#include "songmaker/Arrangement.h"

namespace songmaker {

struct StereoBuffer {
    int sampleRate = 44100;
    std::vector<float> left, right;
    std::size_t frames() const { return left.size(); }
};

class Synth {
public:
    // Bump when the sound changes, so that cached renders are made again.
    static constexpr int kVersion = 2;
    static constexpr float kPeak = 0.891f;  // -1 dBFS

    static StereoBuffer Render(const Arrangement& arrangement, int sampleRate = 44100);
};

}  // namespace songmaker
