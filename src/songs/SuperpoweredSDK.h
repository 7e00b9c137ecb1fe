#pragma once
// The game's one music player: a service that survives scene loads, around a single audio
// source playing the current song's MP3. Loads from a file, plays, pauses, seeks, changes
// speed and volume, and fades in and out over real (unscaled) time, one fade at a time.
//
//   SuperpoweredSDK::Instance->LoadMusic(path, false, false);
//   ... once IsReady(): SmoothPlay(0.5f);

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClipLoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SuperpoweredSDK : public engine::Component {
public:
    static engine::Ref<SuperpoweredSDK> Instance;

    float currentPosition = 0;  // not used
    engine::Ref<engine::audio::AudioSource> audioSource;
    bool isSuperpowered = false, isLoaded = false;
    float songVolume = 1.0f;  // the fade-in's target
    bool isPlayAfterWake = false;
    static constexpr float VOLUME = 1.0f;
    float currVolume = 1.0f;  // the volume last applied
    float musicLength = 0;
    bool isReady = false;
    // The last load ended without a playable clip; cleared by the next LoadMusic. Lets the
    // song loader tell a broken file from one still loading.
    bool isLoadFailed = false;
    engine::RoutineHandle fadeRoutine;

    static constexpr float kMaxSpeed = 3.0f;

    // Makes the service's object in the current scene (the first copy wins).
    static SuperpoweredSDK& Create();

    // Starts loading the MP3 at path (a plain file path). isPlayAfterLoad has no effect.
    void LoadMusic(const std::string& path, bool isPlayAfterLoad, bool isLoop);
    void UpdateMusicLength();
    void PlayMusic();
    void PauseMusic();
    void SetPosition(float position, bool andStop);
    float GetPosition() const;
    void SetSpeed(float speed);
    // Applies volume, or 0 while the music switch is off; keeps what was applied.
    void SetVolume(float volume);
    float GetVolume() const { return currVolume; }
    bool IsPlaying() const;
    bool IsReady() const { return isReady; }
    bool IsFinished() const { return isReady; }
    bool IsLoadFailed() const { return isLoadFailed; }
    void SmoothPlay(float sec);
    void SmoothStop(float sec);

    // Device hooks of other platforms; kept for their callers.
    std::vector<std::string> AndroidSdCardPath() const { return {}; }
    int GetAndroiSDKInt() const { return 0; }
    void SetReady(const std::string& ready) { isReady = ready == "1"; }
    // Two numbers separated by '|'; zeros for what does not parse.
    static std::pair<float, float> ParseBPM(const std::string& bpmStr);
    static std::pair<float, float> GetBPM(const std::string& path);
    std::string GetDeviceCountry() const { return ""; }
    void RemoveMusic(const std::string& /*path*/) {}

protected:
    // First copy: becomes the instance, survives scene loads and adds its source.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine(std::string path);
    engine::Routine FadeIn(float sec);
    engine::Routine FadeOut(float sec);
    void StopFade();

    engine::RoutineHandle loadRoutine_;
    engine::audio::AudioClipLoadPtr load_;
};
