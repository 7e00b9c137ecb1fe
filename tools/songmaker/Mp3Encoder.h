#pragma once
// MP3 encoding of a rendered song with libmp3lame: 44.1 kHz joint stereo, 160 kbit/s.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "songmaker/Synth.h"

namespace songmaker {

class Mp3Encoder {
public:
    // Throws std::runtime_error when the encoder refuses the input.
    static std::vector<std::uint8_t> Encode(const StereoBuffer& audio);
};

}  // namespace songmaker
