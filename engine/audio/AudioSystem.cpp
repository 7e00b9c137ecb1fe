#include "engine/audio/AudioSystem.h"

#include <cstring>

#include "engine/audio/null/NullAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/PerWorld.h"

namespace engine::audio {

AudioSystem& AudioSystem::Current() {
    return PerWorld<AudioSystem>::Get();
}

namespace {
// A stepped clock (headless, or a stepped window) runs apart from real time: no sound device,
// and decodes are waited for so that every run is the same.
bool Stepped() {
    Engine* engine = Engine::Current();
    return engine && (engine->options().headless || engine->options().stepped);
}
}  // namespace

AudioSystem::AudioSystem() : mixer_(std::make_shared<Mixer>()) {
    if (!Application::isHeadless() && !Stepped()) {
        std::string error;
        device_ = SdlAudioDevice::Open(mixer_, error);
        if (!device_) Log("Audio: no sound device (" + error + "), playing silently");
    }
    if (!device_) device_ = std::make_unique<NullAudioDevice>(mixer_);
}

AudioSystem::~AudioSystem() {
    for (auto& load : loads_) load->Cancel();
    loads_.clear();  // a load still held elsewhere joins its worker when it goes
    device_.reset();
}

bool AudioSystem::isNull() const {
    return std::strcmp(device_->name(), "null") == 0;
}

void AudioSystem::Poll() {
    device_->Update(Time::unscaledDeltaTime());
    // Callbacks may start new loads; take the list first.
    auto loads = std::move(loads_);
    loads_.clear();
    // A stepped clock goes as fast as the machine goes, so a decode would end after a number
    // of frames that depends on the machine: wait for it, and every run is the same.
    bool wait = Stepped();
    for (auto& load : loads) {
        bool finished = false;
        if (wait) load->Join();
        try {
            finished = load->Deliver();
        } catch (const std::exception& e) {
            Log("Exception in audio load callback for " + load->address() + ": " + e.what());
            finished = true;
        }
        if (!finished) loads_.push_back(load);
    }
}

}  // namespace engine::audio
