#pragma once
// The run's links to services that are built elsewhere: the road builder, the music player,
// the results and continue screens, the scene-change service, the save, analytics and sounds.
// Each slot is filled by its owner or by the game scene's builder; an empty slot answers as
// noted beside it, so the run's components work in tests and before those services exist.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/NoteData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "run/CSplinePoint.h"

using Chart = std::vector<Qorvane::Data::NoteData>;

// One road's stretch of the song, as the run director reads it.
struct RoadSpan {
    float StartTime = 0, EndTime = 0, StartDistance = 0, EndDistance = 0;
};

class RoadLink {
public:
    // Reads of the road builder.
    std::function<bool()> exists;                  // false
    std::function<float()> currPosition;           // 50
    std::function<float()> followerSpeed;          // speedDefault
    std::function<float()> speedDefault;           // 30
    std::function<float()> speedIncrease;          // 0.2
    std::function<int()> currSpeedStep;            // 0
    std::function<float()> positionTimer;          // 0
    std::function<float()> progress;               // 0
    std::function<int()> currSplineId;             // 0
    std::function<std::vector<RoadSpan>()> roads;  // none yet

    // Operations of the road builder (logged when empty).
    std::function<void(const Chart& easy, const Chart& normal, const Chart& advance)> startGamePlay;
    std::function<void()> startRun, stopRun, continuePlay, replay;
    std::function<void(int roadId)> setRoad;
    std::function<void(const CSplinePoint& point, engine::Vector3 localPos, engine::Color color)>
        createBallExplore;
    // A road object leaves play (recycled by the collector or by its own timer): the spawner
    // drops it from its lists. The pool recycle is done by the caller.
    std::function<void(engine::Component& roadObject)> forget;
    // A note pickup was taken: dropped from the spawner's note list.
    std::function<void(engine::GameObject& note)> forgetNote;

    static RoadLink& slots();

    static bool Exists();
    static float CurrPosition();
    static float FollowerSpeed();
    static float SpeedDefault();
    static float SpeedIncrease();
    static int CurrSpeedStep();
    static float PositionTimer();
    static float Progress();
    static int CurrSplineId();
    static std::vector<RoadSpan> Roads();
    // 1 + speedIncrease x currSpeedStep: how much faster than the first pass the run goes.
    static float RoundRate();
};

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

// What a death on a wrong ball reports: the run's counters and the obstacle's kind
// ("static-fake-ball", "move-fake-ball", "four-ball" or "three-ball").
struct SongFailReport {
    int comboMax = 0, mistery = 0, score = 0, star = 0, gold = 0;
    float progress = 0;
    std::string obstacle;
};

class RunServices {
public:
    // Screens and the scene-change service.
    std::function<void(const std::string& popup)> showPopup;  // logged
    std::function<void()> endGameInit;                        // logged, then home ("1.Home")
    std::function<bool()> endGameWindowShown;                 // false
    std::function<void()> resetEndGameAds;                    // nothing
    std::function<void()> loadLevelDone;                      // logged
    std::function<void()> misteryBoxRewardInit;               // logged
    // The director's first frame: load the selected song's music and charts (logged when empty).
    std::function<void()> loadSong;
    // The save.
    std::function<int()> currBall;                  // 1
    std::function<int()> currRoad;                  // 1
    std::function<bool()> isVibrate;                // true
    std::function<void()> ensureFirstBallUnlocked;  // nothing
    // Sounds by key number (SoundKeys below).
    std::function<void(int key)> playSound;  // nothing
    // Analytics: the run's events without parameters ("Tutorial", "Tutorial_Start",
    // "Tutorial_Finish", "WrongTouchPlay"), and a death on a wrong ball.
    std::function<void(const std::string& event)> analytics;     // logged
    std::function<void(const SongFailReport& report)> songFail;  // logged

    static RunServices& slots();

    static void ShowPopup(const std::string& popup);
    static void EndGameInit();
    static bool EndGameWindowShown();
    static void LoadLevelDone();
    static int CurrBall();
    static int CurrRoad();
    static bool IsVibrate();
    static void PlaySound(int key);
    static void Analytics(const std::string& event);
    static void SongFail(const SongFailReport& report);
};

namespace SoundKeys {
constexpr int CLICK = 3;
constexpr int DIE = 4;
constexpr int COLLECT = 9;
constexpr int HOP = 10;
constexpr int BALL_DIE = 11;
}  // namespace SoundKeys
