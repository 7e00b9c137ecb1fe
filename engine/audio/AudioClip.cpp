/*
 * Turns MP3 files and PCM WAV data into clips of interleaved 16-bit samples. The MP3 path opens
 * the file with mpg123, fixes the output format, then appends decoded blocks until the end, a
 * cancel or an error. The WAV path reads the whole file into memory and walks its chunks to find
 * the format and the data. Both check channels and rate before they construct a clip, and report
 * failure by filling the error string and returning nullptr.
 */
#include "engine/audio/AudioClip.h"

#include <mpg123.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine::audio {

// Nothing is checked here, yet frames() and length() divide by channels and frequency, so the
// caller must pass values above zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

// ---------------------------------------------------------------- MP3

namespace {

// Owns the decoder, so each early return in DecodeMp3 releases it. The close has to come before
// the delete, which frees the handle.
struct Mpg123Handle {
    mpg123_handle* h = nullptr;
    bool open = false;
    ~Mpg123Handle() {
        if (open) mpg123_close(h);
        if (h) mpg123_delete(h);
    }
};

// MPG123_ERR is a general code whose real reason is kept in the handle; other codes explain
// themselves, also when there is no handle yet.
std::string Mpg123Error(mpg123_handle* h, int code) {
    if (h && code == MPG123_ERR) return mpg123_strerror(h);
    return mpg123_plain_strerror(code);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeMp3(const std::string& path, std::string& error,
                                                const std::atomic<bool>* cancel) {
    // Decodes can start on several worker threads at once; call_once makes one of them initialise
    // the library while the others wait.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    auto fail = [&](const std::string& why) {
        error = "Cannot decode " + path + ": " + why;
        return nullptr;
    };
    int code = MPG123_OK;
    Mpg123Handle m;
    m.h = mpg123_new(nullptr, &code);
    if (!m.h) return fail(Mpg123Error(nullptr, code));
    // Gapless mode cuts the encoder's delay and padding when the file records them, so playback
    // times match the original sound.
    mpg123_param(m.h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // One output format for every rate: 16-bit, with the file's own rate and channels.
    mpg123_format_none(m.h);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // With all formats cleared, just signed 16-bit output is allowed back in. The cast of the
    // block to int16_t below depends on that.
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if ((code = mpg123_open(m.h, path.c_str())) != MPG123_OK) return fail(Mpg123Error(m.h, code));
    m.open = true;
    long rate = 0;
    int channels = 0, encoding = 0;
    if ((code = mpg123_getformat(m.h, &rate, &channels, &encoding)) != MPG123_OK)
        return fail(code == MPG123_DONE ? "no audio in the file" : Mpg123Error(m.h, code));
    if (rate <= 0 || (channels != 1 && channels != 2)) return fail("unsupported format");

    // For 44100 Hz stereo this is 3600 x 44100 x 2 = 317,520,000 samples.
    const std::size_t maxSamples = static_cast<std::size_t>(kMaxSeconds * rate) * channels;
    std::vector<std::int16_t> samples;
    // Scanning the frame headers first gives the exact length, so the samples are held once
    // and never copied while growing.
    if (mpg123_scan(m.h) == MPG123_OK) {
        off_t length = mpg123_length(m.h);
        // mpg123 gives the length in frames, hence the factor: 180 s at 44100 Hz stereo reserves
        // 15,876,000 samples. The minimum stops a wrong length from reserving more than the cap.
        if (length > 0) samples.reserve(std::min(static_cast<std::size_t>(length) * channels, maxSamples));
    }

    // 64 KB holds 32768 samples, about 0.37 s of 44100 Hz stereo. This is also how much is decoded
    // between two looks at cancel.
    std::vector<unsigned char> block(64 * 1024);
    for (;;) {
        // Relaxed order is enough, as the flag carries no other data with it.
        if (cancel && cancel->load(std::memory_order_relaxed)) return fail("cancelled");
        size_t got = 0;
        code = mpg123_read(m.h, block.data(), block.size(), &got);
        size_t count = got / sizeof(std::int16_t);
        if (samples.size() + count > maxSamples) return fail("longer than an hour");
        const auto* p = reinterpret_cast<const std::int16_t*>(block.data());
        // Samples are appended before the code is looked at, because a read that ends or fails can
        // still have delivered bytes.
        samples.insert(samples.end(), p, p + count);
        if (code == MPG123_DONE) break;
        if (code == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0, e = 0;
            mpg123_getformat(m.h, &r, &c, &e);
            // A format notice alone is no failure: decoding goes on when rate and channels are
            // still those read at the start. A real change cannot be held, since a clip has one
            // rate and one channel count.
            if (r != rate || c != channels) return fail("the format changes inside the file");
            continue;
        }
        if (code != MPG123_OK) {
            // A damaged tail after good audio still plays; damage before any audio does not.
            if (samples.empty()) return fail(Mpg123Error(m.h, code));
            break;
        }
    }
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    if (samples.empty()) return fail("no audio in the file");
    samples.shrink_to_fit();
    return std::make_shared<AudioClip>(path, std::move(samples), channels, static_cast<int>(rate));
}

// ---------------------------------------------------------------- WAV

namespace {

// WAV numbers are little-endian: 44 AC 00 00 in hex reads as 44100. The top byte is made unsigned
// before the shift, so a value of 128 or more does not land in the sign bit of an int.
std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(path, bytes, error);
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::string& name,
                                               const std::vector<std::uint8_t>& bytes, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "Cannot read " + name + ": " + why;
        return nullptr;
    };
    // The size test comes first so the comparisons stay inside the buffer. Bytes 4 to 7, the RIFF
    // size, are not used; the real byte count sets the limits.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    int channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Goes on while a full 8-byte chunk header fits, which also keeps room below from wrapping
    // under zero.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::size_t size = Read32(chunk + 4);
        std::size_t room = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The last field used ends at byte 24 of the chunk, which is the 8-byte header plus
            // these 16.
            if (size < 16 || size > room) return fail("bad format chunk");
            std::uint16_t format = Read16(chunk + 8);
            if (format != 1) return fail("only plain PCM is supported");
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            bits = Read16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, room);  // a short last chunk keeps what is there
            // The walk ends at the data, so the format chunk has to stand before it; otherwise the
            // zeros set above fail the format check.
            break;
        }
        if (size > room) return fail("chunk runs past the end");
        // Chunks are padded to an even size: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (channels < 1 || channels > 2 || rate < 4000 || rate > 192000 || (bits != 8 && bits != 16))
        return fail("only 8 or 16-bit mono or stereo PCM is supported");
    if (!data) return fail("no data chunk");
    std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // Whole frames count: 10 bytes of 16-bit stereo make 2 frames of 4 bytes, and the last 2 bytes
    // are left out.
    std::size_t frames = dataSize / frameBytes;
    if (frames == 0) return fail("no samples");
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (bits == 16) {
            samples[i] = static_cast<std::int16_t>(Read16(data + 2 * i));
        } else {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
        }
    }
    return std::make_shared<AudioClip>(name, std::move(samples), channels, static_cast<int>(rate));
}

}  // namespace engine::audio
