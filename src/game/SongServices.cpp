/*
 * Creates the sound, music and download services where they are missing and routes the run's music
 * to the player. The adapter keeps no state and looks the player up on every call, so it also
 * works while there is none: commands are ignored and queries return resting values.
 */
#include "game/SongServices.h"

#include <algorithm>
#include <memory>

#include "run/RunLinks.h"
#include "songs/FileDownloader.h"
#include "songs/SoundManager.h"
#include "songs/SuperpoweredSDK.h"

namespace {

// The run's music, played by the music player.
class PlayerMusic final : public RunMusic {
public:
    void SmoothPlay(float seconds) override {
        if (auto* p = Player()) p->SmoothPlay(seconds);
    }
    void SmoothStop(float seconds) override {
        if (auto* p = Player()) p->SmoothStop(seconds);
    }
    void SetPosition(float seconds, bool andStop) override {
        if (auto* p = Player()) p->SetPosition(seconds, andStop);
    }
    void SetSpeed(float speed) override {
        if (auto* p = Player()) p->SetSpeed(speed);
    }
    void SetVolume(float volume) override {
        if (auto* p = Player()) p->SetVolume(volume);
    }
    float GetPosition() const override { return Player() ? Player()->GetPosition() : 0; }
    bool IsPlaying() const override { return Player() && Player()->IsPlaying(); }
    float Volume() const override { return Player() ? Player()->GetVolume() : 0; }
    // The speed is read from the audio source's pitch, so both the player and its source must
    // exist; otherwise it is 1, normal speed, and not 0 like the other numbers.
    float Speed() const override {
        auto* p = Player();
        return p && p->audioSource ? p->audioSource->pitch() : 1;
    }

private:
    static SuperpoweredSDK* Player() { return SuperpoweredSDK::Instance.get(); }
};

}  // namespace

// Each service is made only if it does not exist yet, but the adapter is replaced on every call.
void SongServices::Create() {
    if (!SoundManager::instance) SoundManager::Create();
    if (!SuperpoweredSDK::Instance) SuperpoweredSDK::Create();
    if (!FileDownloader::Instance) FileDownloader::Create();
    RunMusic::Use(std::make_unique<PlayerMusic>());
}

void SongServices::Disconnect() {
    RunMusic::Use(nullptr);
}
