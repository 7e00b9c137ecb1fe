/*
 * Turns the list of voices into stereo samples, or just into elapsed playback time. Mix and
 * Advance take the lock, walk the voices and leave the movement to Step, so looping and stopping
 * work alike on both paths. Step takes no lock itself, since its callers hold the non-recursive
 * mutex.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

std::shared_ptr<Voice> Mixer::AddVoice() {
    auto v = std::make_shared<Voice>();
    std::lock_guard lock(mutex_);
    voices_.push_back(v);
    return v;
}

void Mixer::RemoveVoice(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::Step(Voice& v, double clipFrames) {
    if (!v.clip) {
        v.playing = false;
        return;
    }
    v.position += clipFrames;
    double length = static_cast<double>(v.clip->frames());
    // With 100 frames, position 95 plus 10 gives 105 and wraps to 5, using up one loop; with loops
    // at 0 the voice stops and rewinds. A negative count is never lowered.
    while (v.position >= length) {
        if (v.loops == 0) {
            v.playing = false;
            v.position = 0;
            return;
        }
        if (v.loops > 0) --v.loops;
        v.position -= length;
        // At length 0 the subtraction changes nothing, so endless looping would never leave here.
        if (length <= 0) break;
    }
}

void Mixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v->playing && v->clip) Step(*v, seconds * v->clip->frequency() * v->pitch);
}

void Mixer::Mix(float* out, int frames, int outRate) {
    std::lock_guard lock(mutex_);
    for (auto& vp : voices_) {
        Voice& v = *vp;
        if (!v.playing || !v.clip || v.pitch <= 0) continue;
        const auto& s = v.clip->samples();
        const int ch = v.clip->channels();
        const std::size_t n = v.clip->frames();
        const double step = static_cast<double>(v.clip->frequency()) / outRate * v.pitch;
        const float gl = v.volume * v.left / 32768.0f, gr = v.volume * v.right / 32768.0f;
        for (int i = 0; i < frames && v.playing; ++i) {
            auto at = static_cast<std::size_t>(v.position);
            // After the last frame, blend towards frame 0 if looping, else hold the last.
            std::size_t next = at + 1 < n ? at + 1 : (v.loops != 0 ? 0 : at);
            auto frac = static_cast<float>(v.position - static_cast<double>(at));
            float l0 = s[at * ch], l1 = s[next * ch];
            // Mono has ch - 1 == 0, so both sides read the same sample.
            float r0 = s[at * ch + ch - 1], r1 = s[next * ch + ch - 1];
            out[2 * i] += (l0 + (l1 - l0) * frac) * gl;
            out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gr;
            Step(v, step);
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::audio
