#pragma once
// Decoded sound held in memory: 16-bit samples, interleaved, at the file's own rate. Immutable
// once made, so the audio thread and the game can share one without locks.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds.
    double length() const { return static_cast<double>(frames()) / frequency_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // Decodes a whole MP3 file. nullptr with error set when it holds no playable audio.
    // cancel, when given, is checked between blocks and stops the work early.
    static std::shared_ptr<AudioClip> DecodeMp3(const std::string& path, std::string& error,
                                                const std::atomic<bool>* cancel = nullptr);
    // Reads a PCM WAV file (8 or 16 bits, mono or stereo).
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
    // Parses WAV bytes; name is only for messages.
    static std::shared_ptr<AudioClip> ParseWav(const std::string& name,
                                               const std::vector<std::uint8_t>& bytes, std::string& error);

    // Longest sound we agree to hold; a longer (or endless, broken) file is refused.
    static constexpr double kMaxSeconds = 60 * 60;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int frequency_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine::audio
