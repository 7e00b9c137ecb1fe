/*
 * Controls one voice in the mixer on behalf of a component. The source keeps its own copy of clip,
 * pitch, volume and loop, while the playing flag and the position live in the voice and are
 * reached through the mixer's With. The voice is made on first need and gets the stored settings
 * then, so these can be set before or after it exists.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

namespace {
// A NaN would pass through std::clamp unchanged, so it is turned into the lower bound.
float Clamp(float v, float lo, float hi) {
    return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}
}  // namespace

// A copy (Instantiate) shares the clip and settings but gets a voice of its own, stopped.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip_(o.clip_), pitch_(o.pitch_), volume_(o.volume_), loop_(o.loop_) {}

AudioSource::~AudioSource() {
    // OnDestroy may already have run; the second call finds no voice and returns.
    OnDestroy();
}

void AudioSource::OnDestroy() {
    if (!voice_) return;
    // The mixer is held weakly and may have gone before the source.
    if (auto mixer = mixer_.lock()) mixer->RemoveVoice(voice_);
    voice_.reset();
}

std::shared_ptr<Voice> AudioSource::EnsureVoice() const {
    // If the old mixer has gone, a new voice is taken from the current one; clip and settings
    // carry over, the position does not.
    if (voice_ && !mixer_.expired()) return voice_;
    const auto& mixer = AudioSystem::Current().mixer();
    voice_ = mixer->AddVoice();
    // Set before Apply, which does nothing without a live mixer.
    mixer_ = mixer;
    Apply();
    return voice_;
}

void AudioSource::Apply() const {
    auto mixer = mixer_.lock();
    if (!mixer || !voice_) return;
    mixer->With([&] {
        voice_->clip = clip_;
        voice_->pitch = pitch_;
        voice_->volume = volume_;
        voice_->loops = loop_ ? -1 : 0;
    });
}

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    auto v = EnsureVoice();
    mixer_.lock()->With([&] {
        v->clip = clip_;
        v->playing = false;
        // A position left from the old clip could lie beyond the end of the new one.
        v->position = 0;
    });
}

float AudioSource::length() const {
    return clip_ ? static_cast<float>(clip_->length()) : 0.0f;
}

void AudioSource::Play() {
    if (!clip_) return;
    auto v = EnsureVoice();
    // The lock is not tested for null, so EnsureVoice has to come first here and in the methods
    // below.
    mixer_.lock()->With([&] { v->playing = true; });
}

void AudioSource::Pause() {
    auto v = EnsureVoice();
    mixer_.lock()->With([&] { v->playing = false; });
}

void AudioSource::Stop() {
    auto v = EnsureVoice();
    mixer_.lock()->With([&] {
        v->playing = false;
        v->position = 0;
    });
}

bool AudioSource::isPlaying() const {
    auto v = EnsureVoice();
    return mixer_.lock()->With([&] { return v->playing; });
}

float AudioSource::time() const {
    if (!clip_) return 0;
    auto v = EnsureVoice();
    double frames = mixer_.lock()->With([&] { return v->position; });
    // The position counts frames of the clip, so pitch plays no part: 66150 frames at 44100 Hz are
    // 1.5 s.
    return static_cast<float>(frames / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    auto v = EnsureVoice();
    double frames = Clamp(seconds, 0, length()) * static_cast<double>(clip_->frequency());
    // The very end is the last frame, so a seek there does not wrap or stop by itself.
    frames = std::min(frames, static_cast<double>(clip_->frames()) - 1);
    // For 10 s at 44100 Hz, a seek to the end gives frame 440999. A clip without frames would give
    // -1, which the maximum lifts to 0.
    mixer_.lock()->With([&] { v->position = std::max(frames, 0.0); });
}

void AudioSource::SetPitch(float pitch) {
    // The clamped value is the one stored, so pitch() returns what was sent to the voice.
    pitch_ = Clamp(pitch, 0, Mixer::kMaxPitch);
    Apply();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp(volume, 0, 1);
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Apply();
}

}  // namespace engine::audio
