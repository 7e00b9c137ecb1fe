/*
 * Plays loaded clips as voices in the current world's mixer, with a cap on how many run at once.
 * Play prunes finished streams, evicts one if the pool is still full, then adds a voice and starts
 * it under the mixer's lock. Each stream holds its mixer weakly, so the pool does not keep an old
 * world's audio alive, and streams whose mixer is gone are dropped by Prune.
 */
#include "engine/audio/SoundPool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine::audio {

SoundPool::SoundPool(int maxStreams) : maxStreams_(std::max(1, maxStreams)) {}

SoundPool::~SoundPool() {
    for (auto& s : streams_) StopStream(s);
}

int SoundPool::Load(const std::string& path) {
    std::string error;
    auto clip = AudioClip::LoadWav(path, error);
    if (!clip) {
        Log(error);
        return 0;
    }
    return Load(std::move(clip));
}

int SoundPool::Load(AudioClipPtr clip) {
    if (!clip) return 0;
    int id = nextSound_++;
    sounds_[id] = std::move(clip);
    return id;
}

float SoundPool::Length(int soundId) const {
    auto it = sounds_.find(soundId);
    return it == sounds_.end() ? 0.0f : static_cast<float>(it->second->length());
}

// A held stream counts as alive although its voice is not playing; otherwise Prune would throw
// away what AutoPause means to resume. The voice must not be null here, so callers check it first.
bool SoundPool::Alive(const Stream& s) const {
    auto mixer = s.mixer.lock();
    if (!mixer) return false;
    return s.held || mixer->With([&] { return s.voice->playing; });
}

void SoundPool::StopStream(Stream& s) {
    if (auto mixer = s.mixer.lock()) mixer->RemoveVoice(s.voice);
    s.voice.reset();
}

// Works in two passes: dead streams first lose their voice, then entries without a voice are
// erased.
void SoundPool::Prune() {
    for (auto& s : streams_)
        if (s.voice && !Alive(s)) StopStream(s);
    streams_.erase(std::remove_if(streams_.begin(), streams_.end(), [](const Stream& s) { return !s.voice; }),
                   streams_.end());
}

int SoundPool::Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
    auto it = sounds_.find(soundId);
    if (it == sounds_.end()) return 0;
    Prune();
    if (static_cast<int>(streams_.size()) >= maxStreams_) {
        // Make room: the lowest priority goes first, the oldest among equals.
        auto victim =
            std::min_element(streams_.begin(), streams_.end(), [](const Stream& a, const Stream& b) {
                // With priority/order pairs 1/3, 0/5 and 0/4, the stream 0/4 is evicted.
                return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
            });
        StopStream(*victim);
        streams_.erase(victim);
    }
    const auto& mixer = AudioSystem::Current().mixer();
    Stream s;
    s.id = nextStream_++;
    s.priority = priority;
    s.order = order_++;
    s.mixer = mixer;
    s.voice = mixer->AddVoice();
    // std::clamp lets NaN through, and one NaN gain would spoil the whole mixed sample, so it
    // becomes silence.
    auto gain = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    // The voice is already in the mixer's list, where the audio thread can reach it, so its fields
    // are set together under the lock.
    mixer->With([&] {
        Voice& v = *s.voice;
        v.clip = it->second;
        v.left = gain(leftVolume);
        v.right = gain(rightVolume);
        v.pitch = std::isnan(rate) ? 1.0f : std::clamp(rate, 0.5f, 2.0f);
        v.loops = loop < 0 ? -1 : loop;
        v.playing = true;
    });
    streams_.push_back(std::move(s));
    return streams_.back().id;
}

void SoundPool::Stop(int streamId) {
    for (auto& s : streams_)
        if (s.id == streamId) StopStream(s);
    // Erasing waits until the loop is over, as it would invalidate the iteration.
    Prune();
}

bool SoundPool::IsPlaying(int streamId) const {
    for (const auto& s : streams_)
        if (s.id == streamId && s.voice) return Alive(s);
    return false;
}

void SoundPool::AutoPause() {
    for (auto& s : streams_) {
        auto mixer = s.mixer.lock();
        if (!mixer || !s.voice || s.held) continue;
        mixer->With([&] {
            // Only streams that were really playing are marked, so AutoResume does not restart one
            // that had already ended.
            if (s.voice->playing) {
                s.voice->playing = false;
                s.held = true;
            }
        });
    }
}

void SoundPool::AutoResume() {
    for (auto& s : streams_) {
        auto mixer = s.mixer.lock();
        if (!mixer || !s.held) continue;
        mixer->With([&] { s.voice->playing = true; });
        s.held = false;
    }
}

void SoundPool::Release() {
    for (auto& s : streams_) StopStream(s);
    streams_.clear();
    sounds_.clear();
}

}  // namespace engine::audio
