#include "songs/AudioPlayer.h"

#include <algorithm>
#include <limits>

#include "data/PlayerData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

engine::Ref<AudioPlayer> AudioPlayer::instance;

void AudioPlayer::Awake() {
    // A later copy must stop here, since Initialize would clear the sounds and channels already in
    // use.
    if (instance) return;
    instance = this;
    Initialize();
}

void AudioPlayer::Initialize() {
    dictionary.clear();
    streams.assign(static_cast<std::size_t>(std::max(numChannels, 4)), AudioPlayerData{});
    // Streams are the channels; the pool never has to steal one of its own.
    soundPool = std::make_unique<engine::audio::SoundPool>(static_cast<int>(streams.size()));
    paused = false;
}

void AudioPlayer::OnDestroy() {
    // Only the instance may release the shared pool; a later copy going away leaves it alone.
    if (instance.get() != this) return;
    Destroy();
    instance.reset();
}

std::string AudioPlayer::SoundFile(const std::string& name) {
    return engine::PathCombine(engine::Application::assetsPath(), "Sounds/" + name + ".wav");
}

void AudioPlayer::Load(const std::string& name) {
    if (!soundPool || dictionary.count(name)) return;
    int id = soundPool->Load(SoundFile(name));
    // Id 0 means the load failed. The name is not recorded, so a later Load tries the file again.
    if (id == 0) {
        engine::Log("Sound not loaded: " + name);
        return;
    }
    dictionary[name] = AudioPlayerData{id, soundPool->Length(id), true};
}

void AudioPlayer::Play(int channel, const std::string& name, float volume, bool loop) {
    if (!soundPool || channel < 0 || channel >= static_cast<int>(streams.size())) return;
    Stop(channel);
    if (!PlayerData::SoundSwitch()) return;
    auto it = dictionary.find(name);
    if (it == dictionary.end() || !it->second.flag) return;
    int stream = soundPool->Play(it->second.id, volume, volume, 0, loop ? -1 : 0, 1.0f);
    if (stream != 0)
        streams[static_cast<std::size_t>(channel)] =
            AudioPlayerData{stream, loop ? std::numeric_limits<float>::infinity() : it->second.time, true};
}

void AudioPlayer::Stop(int channel) {
    if (!soundPool || channel < 0 || channel >= static_cast<int>(streams.size())) return;
    auto& s = streams[static_cast<std::size_t>(channel)];
    if (s.id == 0) return;
    soundPool->Stop(s.id);
    s.id = 0;
    s.time = 0;
}

// Goes by the countdown, not the pool: a 0.5 second sound counts as playing until the frame times
// add up to 0.5. The stream id stays set after that, so Stop still reaches the pool.
bool AudioPlayer::IsPlaying(int channel) {
    const AudioPlayerData* s = Channel(channel);
    return soundPool && s && s->time != 0;
}

void AudioPlayer::Update() {
    if (instance.get() != this || !sound || paused) return;
    float dt = engine::Time::deltaTime();
    if (dt == 0) return;
    // Infinity minus a frame time is still infinity, so a looping channel does not run out.
    for (auto& s : streams)
        if (s.id != 0) s.time = std::max(0.0f, s.time - dt);
}

void AudioPlayer::Pause() {
    if (!soundPool || paused) return;
    paused = true;
    soundPool->AutoPause();
}

void AudioPlayer::Resume() {
    if (!soundPool || !paused) return;
    paused = false;
    if (GetSound()) {
        soundPool->AutoResume();
    } else {
        // Sound was switched off during the pause, so the held streams are stopped instead of
        // resumed.
        for (int c = 0; c < static_cast<int>(streams.size()); ++c) Stop(c);
    }
}

void AudioPlayer::Destroy() {
    if (soundPool) soundPool->Release();
    soundPool.reset();
    streams.clear();
    dictionary.clear();
    paused = false;
}

bool AudioPlayer::GetSound() {
    return instance ? instance->sound : false;
}

void AudioPlayer::SetSound(bool on) {
    if (instance) instance->sound = on;
}

const AudioPlayerData* AudioPlayer::Find(const std::string& name) {
    auto it = dictionary.find(name);
    return it == dictionary.end() ? nullptr : &it->second;
}

const AudioPlayerData* AudioPlayer::Channel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(streams.size())) return nullptr;
    return &streams[static_cast<std::size_t>(channel)];
}
