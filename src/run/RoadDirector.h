#pragma once
// What the road builder asks of the run director and of the player's ball, kept to the few
// operations it calls. In the game GameController is the director and BallController::Instance
// the ball; tests hand the builder their own (InfiniteRun::SetDirector, or a RunBall component
// under the follower's carrier).

#include "engine/core/Math.h"
#include "run/CSplinePoint.h"

class RunDirector {
public:
    virtual ~RunDirector() = default;
    virtual bool IsPlaying() const = 0;  // GameController.isPlaying
    virtual void SetPlaying(bool playing) = 0;
    virtual int TotalScore() const = 0;              // GameController.totalScore
    virtual bool HasMisteryBox(int road) const = 0;  // GameController.misteryBox[road]
    virtual void SetStarPosition(int index, float percent) = 0;
    virtual void SetEndGamePoint(const CSplinePoint& point) = 0;
    virtual void GenerateNoteEvent() = 0;
    virtual void PrepareGamePlayDone() = 0;  // the ready state
    virtual void OnEndSong() = 0;
    virtual void ShowEndTryMusicEvent() = 0;
    virtual void SetScore(int score) = 0;
    virtual void UpdateProgress() = 0;
    virtual void CameraEndGame(float seconds) = 0;
    virtual void SetupMainCamera() = 0;
    virtual void ResetObject() = 0;
    virtual void ShowEndlessMode() = 0;
    virtual void Play() = 0;
};

class RunBall {
public:
    virtual ~RunBall() = default;
    // A palette colour (an entry of GSetting::Colors): the ball compares palette indices.
    virtual void SetColor(engine::Color color) = 0;
    virtual void Jump() = 0;
    virtual void StopJump() = 0;
    virtual void Revive(bool continuing) = 0;
};
