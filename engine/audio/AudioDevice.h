#pragma once
// Where mixed sound goes: the SDL device in the window, or the null device headless.

#include <memory>

#include "engine/audio/Mixer.h"

namespace engine::audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Once per frame, with the unscaled frame time.
    virtual void Update(double /*seconds*/) {}
};

}  // namespace engine::audio
