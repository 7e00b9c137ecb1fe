#pragma once
// The sound of one world: the mixer, the device it plays on (SDL in the window, null headless
// or when no device opens) and the MP3 loads still running. Polled before Update each frame.

#include <memory>
#include <vector>

#include "engine/audio/AudioClipLoad.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

namespace engine::audio {

class AudioSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::BeforeUpdate;

    AudioSystem();
    ~AudioSystem();  // stops running loads without signals
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current world's audio, made on first use.
    static AudioSystem& Current();

    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    const AudioDevice& device() const { return *device_; }
    bool isNull() const;

    void Track(AudioClipLoadPtr load) { loads_.push_back(std::move(load)); }
    void Poll();

private:
    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioClipLoadPtr> loads_;
};

}  // namespace engine::audio
