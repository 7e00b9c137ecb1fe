#pragma once
// No sound at all: playback time advances by frame time x pitch, so headless runs and tests
// see music move exactly with the stepped clock.

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    const char* name() const override { return "null"; }
    void Update(double seconds) override { mixer_->Advance(seconds); }

private:
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace engine::audio
