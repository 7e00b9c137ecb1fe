#pragma once
// What the road builder asks of the run director and of the player's ball, kept to the few
// operations it calls. GameController and BallController implement these next to their own
// fields; the builder finds the director through SetDirector and the ball as a component
// under the follower's carrier.

#include <string>

#include "engine/core/Math.h"
#include "run/CSplinePoint.h"

// The run director of the game scene.
class RunDirector {
public:
    virtual ~RunDirector() = default;
    virtual bool IsPlaying() const = 0;              // GameController.isPlaying
    virtual int TotalScore() const = 0;              // GameController.totalScore
    virtual bool HasMisteryBox(int road) const = 0;  // GameController.misteryBox[road]
    virtual void SetStarPosition(int index, float percent) = 0;
    virtual void SetEndGamePoint(const CSplinePoint& point) = 0;
    virtual void GenerateNoteEvent() = 0;
    virtual void PrepareGamePlayDone() = 0;  // the ready state
    virtual void OnEndSong() = 0;
    // The end slow-down (EndRoad) or, in endless mode, the round change.
    virtual void StartEndRoad(bool endlessMode) = 0;
    virtual void ShowEndTryMusicEvent() = 0;
    virtual void SetScore(int score) = 0;  // a checkpoint continue restores a road's score
    // The song cannot be played: the read-error notice, back to the song list.
    virtual void OnSongReadError(const std::string& reason) = 0;
};

// The player's ball, a child of the follower's carrier.
class RunBall {
public:
    virtual ~RunBall() = default;
    // A palette colour (an entry of GSetting::Colors): the ball compares palette indices.
    virtual void SetColor(engine::Color color) = 0;
    virtual void Jump() = 0;
    virtual void StopJump() = 0;
    virtual void Revive(bool continuing) = 0;
};
