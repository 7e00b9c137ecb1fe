#pragma once
// A small player of short sounds on a fixed number of channels, over the engine's sound pool.
// Its state is static: the first AudioPlayer created becomes the instance and sets it up; later
// copies do nothing. The state goes with the instance (it lives for the whole game).
//
//   AudioPlayer::Load("click");                  // assets/Sounds/click.wav
//   AudioPlayer::Play(0, "click", 0.3f, false);  // channel 0

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct AudioPlayerData {
    int id = 0;         // a loaded sound: its pool id; a channel: the stream now playing (0: none)
    float time = 0;     // a loaded sound: its length; a channel: seconds left (infinity looping)
    bool flag = false;  // loaded and playable
};

class AudioPlayer : public engine::Component {
public:
    int numChannels = 4;  // at least 4: SoundManager cycles through channels 0-3
    bool sound = true;

    static engine::Ref<AudioPlayer> instance;

    static void Load(const std::string& name);
    static void Play(int channel, const std::string& name, float volume, bool loop);
    static void Stop(int channel);
    static bool IsPlaying(int channel);
    static void Pause();
    static void Resume();
    static void Destroy();
    static bool GetSound();
    static void SetSound(bool on);

    // Where sound names are looked up: <assets>/Sounds/<name>.wav.
    static std::string SoundFile(const std::string& name);
    // The loaded sound of a name, or nullptr; for tests and diagnostics.
    static const AudioPlayerData* Find(const std::string& name);
    // The channel's stream record, or nullptr outside the channels.
    static const AudioPlayerData* Channel(int channel);

protected:
    // First copy: becomes the instance and initializes the static state.
    void Awake() override;
    // Counts the channels' time down by frame time.
    void Update() override;
    // The instance takes the static state with it.
    void OnDestroy() override;

private:
    void Initialize();

    static inline std::map<std::string, AudioPlayerData> dictionary;
    static inline std::vector<AudioPlayerData> streams;
    static inline std::unique_ptr<engine::audio::SoundPool> soundPool;
    static inline bool paused = false;
};
