/*
 * Opens an SDL output and feeds it from the mixer. The callback gets a Feed rather than the device
 * object, because the Feed must exist before the device can be opened.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace engine::audio {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<Mixer> mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    auto feed = std::make_unique<Feed>();
    feed->mixer = std::move(mixer);
    // Moving the unique_ptr later does not move the Feed, so this pointer stays valid.
    want.userdata = feed.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL may pick another rate, and Mix needs the real one. It is stored before unpausing, as
    // devices open paused.
    feed->frequency = have.freq;
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(feed), id));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Feed> feed, std::uint32_t device)
    : feed_(std::move(feed)), device_(device) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* feed, std::uint8_t* stream, int length) {
    // Mix adds to the buffer, so it must start at zero.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    auto* f = static_cast<Feed*>(feed);
    // A stereo float frame is 8 bytes: 8192 bytes make 1024 frames.
    int frames = length / static_cast<int>(2 * sizeof(float));
    f->mixer->Mix(reinterpret_cast<float*>(stream), frames, f->frequency);
}

}  // namespace engine::audio
