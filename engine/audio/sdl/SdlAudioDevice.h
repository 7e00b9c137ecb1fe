#pragma once
// The window's sound: an SDL audio device whose callback (on SDL's audio thread) pulls stereo
// float frames from the mixer.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class SdlAudioDevice final : public AudioDevice {
public:
    // nullptr with error set when no device can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<Mixer> mixer, std::string& error);
    ~SdlAudioDevice() override;
    const char* name() const override { return "sdl"; }
    int frequency() const { return feed_->frequency; }

private:
    // What the callback reads; made before the device opens, fixed once it plays.
    struct Feed {
        std::shared_ptr<Mixer> mixer;
        int frequency = 0;
    };
    SdlAudioDevice(std::unique_ptr<Feed> feed, std::uint32_t device);
    static void Callback(void* feed, std::uint8_t* stream, int length);

    std::unique_ptr<Feed> feed_;
    std::uint32_t device_;
};

}  // namespace engine::audio
