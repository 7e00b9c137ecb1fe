#pragma once
// Short sounds (WAV) loaded up front and played on a fixed number of streams, the way a
// phone's sound pool does: Play gives a stream id, and when every stream is busy the oldest
// one is stopped to make room. Plays through the current world's mixer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine::audio {

class SoundPool {
public:
    explicit SoundPool(int maxStreams = 4);
    ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    // A sound id (1, 2, ...), or 0 when the file cannot be read (logged).
    int Load(const std::string& path);
    int Load(AudioClipPtr clip);
    // Seconds; 0 for an unknown id.
    float Length(int soundId) const;

    // Plays a loaded sound. loop: 0 once, n for n more times, -1 for ever; rate 0.5..2.
    // Gives a stream id (never 0), or 0 for an unknown sound.
    int Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate);
    void Stop(int streamId);
    bool IsPlaying(int streamId) const;
    int maxStreams() const { return maxStreams_; }

    // Holds every stream where it is / lets them go on.
    void AutoPause();
    void AutoResume();
    // Stops everything and forgets every sound.
    void Release();

private:
    struct Stream {
        int id = 0;
        int priority = 0;
        std::uint64_t order = 0;
        std::shared_ptr<Voice> voice;
        std::weak_ptr<Mixer> mixer;
        bool held = false;  // paused by AutoPause
    };
    bool Alive(const Stream& s) const;
    void StopStream(Stream& s);
    void Prune();

    int maxStreams_;
    std::map<int, AudioClipPtr> sounds_;
    int nextSound_ = 1;
    std::vector<Stream> streams_;
    int nextStream_ = 1;
    std::uint64_t order_ = 0;
};

}  // namespace engine::audio
