/*
 * Builds test audio in memory as 16-bit interleaved PCM and turns it into complete file contents.
 * Sine makes the samples, Wav or Mp3 wraps them into a byte vector, and WriteBytes puts such a
 * vector on disk. The samples carry neither rate nor channel count, so the encoder must be given
 * the values Sine was given, or pitch and length change. No state is kept between calls.
 */
#pragma once
// Sounds made by the tests themselves: sine waves written as WAV or encoded to MP3 with LAME.

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test_sounds {

inline std::vector<std::int16_t> Sine(double frequency, double seconds, int rate, int channels,
                                      double amplitude = 0.5) {
    // Rounding matters: 0.29 s at a rate of 100 multiplies to slightly under 29, and a plain cast
    // would drop a frame.
    auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<std::int16_t> s(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        // An amplitude of at most 1 keeps the scaled value inside 16 bits; the default 0.5 peaks
        // near 16384.
        double v = amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return s;
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) {
        // Low byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. 100 samples give 236.
    put32(36 + data);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(data);
    for (auto s : samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

// Encodes with the gapless tag written, so a decoder can give back the exact length.
inline std::vector<std::uint8_t> Mp3(const std::vector<std::int16_t>& samples, int rate, int channels) {
    lame_t gf = lame_init();
    lame_set_in_samplerate(gf, rate);
    lame_set_num_channels(gf, channels);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 7);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_init_params(gf);
    int frames = static_cast<int>(samples.size() / channels);
    // One buffer takes both the encoded audio and the flush; 1000 frames reserve 24834 bytes.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(1.25 * frames + 7200) + 16384);
    int n;
    if (channels == 2) {
        n = lame_encode_buffer_interleaved(gf, const_cast<short*>(samples.data()), frames, out.data(),
                                           static_cast<int>(out.size()));
    } else {
        n = lame_encode_buffer(gf, samples.data(), samples.data(), frames, out.data(),
                               static_cast<int>(out.size()));
    }
    int m = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
    out.resize(static_cast<std::size_t>(n + m));
    std::vector<std::uint8_t> tag(8192);
    // Asked for after the flush, when the totals are known, and before lame_close frees the
    // encoder. It overwrites the placeholder frame at the start of the stream.
    std::size_t t = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (t > 0 && t <= out.size()) std::copy(tag.begin(), tag.begin() + static_cast<long>(t), out.begin());
    lame_close(gf);
    return out;
}

}  // namespace test_sounds
