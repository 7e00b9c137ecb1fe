#pragma once
// Plays one clip: the music player's source. Time is kept by the audio device, so it moves
// with the sound in the window and with frame time x pitch headless; it ignores the game's
// time scale (pausing the game does not pause the music by itself).
//
//   auto& source = go.AddComponent<engine::audio::AudioSource>();
//   source.SetClip(load->clip());
//   source.SetTime(12.5f);   // also while paused
//   source.SetPitch(1.5f);   // speed and key together, up to 3
//   source.Play();

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    // Replaces the clip: stopped, at time 0. nullptr leaves the source empty.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }
    // Seconds of the clip; 0 without one.
    float length() const;

    // Plays from the current time. Without a clip nothing happens.
    void Play();
    void Pause();
    // Pauses and goes back to time 0.
    void Stop();
    bool isPlaying() const;

    // Playback time in seconds, 0..length. At the end of a clip that does not loop the
    // source stops and the time reads 0 again.
    float time() const;
    void SetTime(float seconds);

    // 0..3 (higher values play at 3).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Voice> EnsureVoice() const;
    void Apply() const;

    AudioClipPtr clip_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    // Made on first use; lives in the mixer of the world this source is in.
    mutable std::shared_ptr<Voice> voice_;
    mutable std::weak_ptr<Mixer> mixer_;
};

}  // namespace engine::audio
