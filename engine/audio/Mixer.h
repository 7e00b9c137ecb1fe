#pragma once
// The voices now sounding, shared by the game (main thread) and the audio device (its own
// thread). Every voice field is read and written under the mixer's lock.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

struct Voice {
    AudioClipPtr clip;
    double position = 0;  // in clip frames
    bool playing = false;
    float pitch = 1;   // 0..3; speed and key together
    float volume = 1;  // 0..1
    float left = 1, right = 1;
    int loops = 0;  // plays still to come after this one; -1 for ever
};

class Mixer {
public:
    static constexpr float kMaxPitch = 3.0f;

    std::shared_ptr<Voice> AddVoice();
    void RemoveVoice(const std::shared_ptr<Voice>& voice);

    // Runs fn under the lock; keep it short (the audio thread waits meanwhile).
    template <class Fn>
    auto With(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return fn();
    }

    // Moves every playing voice on by seconds of playback (the null device's clock).
    void Advance(double seconds);
    // Adds frames of stereo float output at outRate into out, resampling each voice by its
    // pitch (linear interpolation), and moves the voices on. Output is clipped to -1..1.
    void Mix(float* out, int frames, int outRate);

    // Moves v on by clipFrames; handles the end of the clip (loop, or stop at time 0).
    static void Step(Voice& v, double clipFrames);

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
};

}  // namespace engine::audio
