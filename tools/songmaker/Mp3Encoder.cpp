/*
 * Encodes float stereo samples to MP3 in memory, block by block, through a LAME handle that its
 * owner closes on every way out, exceptions included.
 */
#include "songmaker/Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>

namespace songmaker {

namespace {

struct LameDeleter {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

}  // namespace

std::vector<std::uint8_t> Mp3Encoder::Encode(const StereoBuffer& audio) {
    std::unique_ptr<lame_global_flags, LameDeleter> gf(lame_init());
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf.get(), audio.sampleRate);
    lame_set_out_samplerate(gf.get(), audio.sampleRate);
    lame_set_num_channels(gf.get(), 2);
    lame_set_mode(gf.get(), JOINT_STEREO);
    lame_set_brate(gf.get(), 160);
    lame_set_quality(gf.get(), 5);
    // The tag frame would have to be rewritten once the whole stream is known, while this output
    // is only appended to.
    lame_set_bWriteVbrTag(gf.get(), 0);
    // Applies the settings above, so it must come after them and before the first encode call.
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame_init_params failed");

    std::vector<std::uint8_t> out;
    constexpr int kChunk = 8192;
    // LAME's worst case for n samples is 1.25 n + 7200 bytes, here 17440.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(kChunk * 5 / 4 + 7200));
    for (std::size_t at = 0; at < audio.frames(); at += kChunk) {
        int n = static_cast<int>(std::min<std::size_t>(kChunk, audio.frames() - at));
        int written = lame_encode_buffer_ieee_float(gf.get(), audio.left.data() + at, audio.right.data() + at,
                                                    n, buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) throw std::runtime_error("lame_encode_buffer_ieee_float failed");
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // Drains the samples LAME still holds back; without this the end of the song would be missing.
    int written = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) throw std::runtime_error("lame_encode_flush failed");
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    return out;
}

}  // namespace songmaker
