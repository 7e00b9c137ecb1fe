/*
 * Drives one audio source through loading, playback and volume fades. LoadMusic starts a coroutine
 * that ends by setting either isReady or isLoadFailed, and callers poll those flags before they
 * play. Volume changes pass through SetVolume, which applies the music switch and remembers the
 * result in currVolume, where the next fade-out begins. Loading and fading keep separate coroutine
 * handles, so a new request replaces its own kind and leaves the other running.
 */
#include "songs/SuperpoweredSDK.h"

#include <algorithm>
#include <cstdlib>

#include "data/FirstCopy.h"
#include "data/PlayerData.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

engine::Ref<SuperpoweredSDK> SuperpoweredSDK::Instance;

SuperpoweredSDK& SuperpoweredSDK::Create() {
    return engine::GameObject::Create("SuperpoweredSDK").AddComponent<SuperpoweredSDK>();
}

void SuperpoweredSDK::Awake() {
    if (!KeepFirstCopy(*this, Instance)) return;
    auto& source = gameObject().AddComponent<engine::audio::AudioSource>();
    source.Pause();
    audioSource = source;
    isSuperpowered = true;
    isLoaded = true;
}

void SuperpoweredSDK::OnDestroy() {
    if (load_) load_->Cancel();
    if (Instance.get() == this) Instance.reset();
}

void SuperpoweredSDK::LoadMusic(const std::string& path, bool /*isPlayAfterLoad*/, bool isLoop) {
    // Both flags drop before the new load starts, so a caller polling them cannot take the
    // previous song's result for this one.
    isReady = false;
    isLoadFailed = false;
    musicLength = 0;
    if (audioSource) audioSource->SetLoop(isLoop);
    // A newer load replaces one still running.
    if (loadRoutine_) StopCoroutine(loadRoutine_);
    if (load_) load_->Cancel();
    loadRoutine_ = StartCoroutine(LoadRoutine(path));
}

engine::Routine SuperpoweredSDK::LoadRoutine(std::string path) {
    load_ = engine::audio::AudioClipLoad::Mp3("file://" + path);
    // The routine judges the load through its own copy, so the result it reads does not depend on
    // what the member holds after the wait.
    auto load = load_;
    co_await load->Wait();
    if (load->ready() && load->clip() && audioSource) {
        audioSource->SetClip(load->clip());
        isReady = true;
    } else {
        engine::Log("Load music failed: " + path + (load->error().empty() ? "" : " (" + load->error() + ")"));
        isReady = false;
        isLoadFailed = true;
    }
    load_.reset();
    loadRoutine_ = {};
}

void SuperpoweredSDK::UpdateMusicLength() {
    // LoadMusic resets the length to 0 and LoadRoutine does not fill it in, so this has to be
    // called once the clip is ready.
    musicLength = audioSource ? audioSource->length() : 0;
}

void SuperpoweredSDK::PlayMusic() {
    if (audioSource) audioSource->Play();
}

void SuperpoweredSDK::PauseMusic() {
    if (audioSource) audioSource->Pause();
}

// Seeking also decides the play state: with andStop false a paused song starts playing from the
// new position.
void SuperpoweredSDK::SetPosition(float position, bool andStop) {
    if (!audioSource) return;
    audioSource->SetTime(position);
    if (andStop)
        audioSource->Pause();
    else
        audioSource->Play();
}

float SuperpoweredSDK::GetPosition() const {
    return audioSource ? audioSource->time() : 0;
}

void SuperpoweredSDK::SetSpeed(float speed) {
    // Just the upper end is limited: a speed of 5 becomes 3, while 0.5 passes unchanged.
    if (audioSource) audioSource->SetPitch(std::min(speed, kMaxSpeed));
}

void SuperpoweredSDK::SetVolume(float volume) {
    currVolume = PlayerData::MusicSwitch() ? volume : 0;
    if (audioSource) audioSource->SetVolume(currVolume);
}

bool SuperpoweredSDK::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void SuperpoweredSDK::StopFade() {
    // Two fades running together would both write the volume every frame, and a leftover fade-out
    // would finish by pausing the music.
    if (fadeRoutine) StopCoroutine(fadeRoutine);
    fadeRoutine = {};
}

void SuperpoweredSDK::SmoothPlay(float sec) {
    StopFade();
    fadeRoutine = StartCoroutine(FadeIn(sec));
}

void SuperpoweredSDK::SmoothStop(float sec) {
    StopFade();
    fadeRoutine = StartCoroutine(FadeOut(sec));
}

engine::Routine SuperpoweredSDK::FadeIn(float sec) {
    PlayMusic();
    const float start = 0, target = songVolume;
    if (target > 0 && sec > 0) {
        float progress = 0;
        do {
            // With sec = 0.5 and a frame of 0.1 s, progress grows by 0.2 per frame. The clamp
            // keeps a long last frame from pushing the volume past the target.
            progress += engine::Time::unscaledDeltaTime() / sec;
            SetVolume(start + (target - start) * std::clamp(progress, 0.0f, 1.0f));
            co_await engine::NextFrame();
        } while (progress < 1);
    }
    SetVolume(target);
    fadeRoutine = {};
}

engine::Routine SuperpoweredSDK::FadeOut(float sec) {
    // Starting from the applied volume avoids a jump: a fade-in interrupted at 0.4 fades out from
    // 0.4.
    const float start = currVolume;
    if (sec > 0) {
        float progress = 0;
        do {
            progress += engine::Time::unscaledDeltaTime() / sec;
            SetVolume(start * (1 - std::clamp(progress, 0.0f, 1.0f)));
            co_await engine::NextFrame();
        } while (progress < 1);
    }
    PauseMusic();
    SetVolume(0);
    // Passing true keeps the source paused after the rewind; false would start the song again.
    SetPosition(0, true);
    fadeRoutine = {};
}

std::pair<float, float> SuperpoweredSDK::ParseBPM(const std::string& bpmStr) {
    // "120|60" gives {120, 60}, "120" gives {120, 0} and "x|60" gives {0, 60}.
    auto bar = bpmStr.find('|');
    auto number = [](const std::string& text) {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        return end == text.c_str() ? 0.0f : v;
    };
    if (bar == std::string::npos) return {number(bpmStr), 0.0f};
    return {number(bpmStr.substr(0, bar)), number(bpmStr.substr(bar + 1))};
}

std::pair<float, float> SuperpoweredSDK::GetBPM(const std::string& path) {
    return ParseBPM(engine::ReadFile(path).value_or(""));
}
