#pragma once
// The run's music, and its links up to the screens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/NoteData.h"
#include "data/Links.h"

using Chart = std::vector<Qorvane::Data::NoteData>;

// The music of the run. The stand-in keeps a position that runs with game time while playing,
// so the run behaves the same before the music player exists.
class RunMusic {
public:
    virtual ~RunMusic() = default;
    virtual void SmoothPlay(float seconds) = 0;
    virtual void SmoothStop(float seconds) = 0;
    // andStop: hold the music at the new position; otherwise it plays on from there.
    virtual void SetPosition(float seconds, bool andStop) = 0;
    virtual void SetSpeed(float speed) = 0;  // capped at 3
    virtual void SetVolume(float volume) = 0;
    virtual float GetPosition() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual float Volume() const = 0;
    virtual float Speed() const = 0;

    static RunMusic& Current();
    // Replaces the music (nullptr puts the stand-in back).
    static void Use(std::unique_ptr<RunMusic> music);
};

// The stand-in: position = held position + game time since play x speed.
class ClockMusic final : public RunMusic {
public:
    void SmoothPlay(float seconds) override;
    void SmoothStop(float seconds) override;
    void SetPosition(float seconds, bool andStop) override;
    void SetSpeed(float speed) override;
    void SetVolume(float volume) override { volume_ = volume; }
    float GetPosition() const override;
    bool IsPlaying() const override { return playing_; }
    float Volume() const override { return volume_; }
    float Speed() const override { return speed_; }

private:
    void Hold();
    bool playing_ = false;
    double heldAt_ = 0, startedAt_ = 0;
    float speed_ = 1, volume_ = 1;
};

// The run reaching the screens above it (results, notices, the mystery-box window). Filled
// once by the composition root; an empty one is reported by name when called.
class RunServices {
public:
    std::function<void(const std::string& popup)> showPopup;
    std::function<void()> endGameInit;
    std::function<bool()> endGameWindowShown;
    std::function<void()> resetEndGameAds;
    std::function<void()> loadLevelDone;
    std::function<void()> misteryBoxRewardInit;

    static RunServices& slots();
    void CheckLinks(links::LinkCheck& check) const;

    static void ShowPopup(const std::string& popup);
    static void EndGameInit();
    static bool EndGameWindowShown();
    static void ResetEndGameAds();
    static void LoadLevelDone();
    static void MisteryBoxRewardInit();
};
