// InfiniteRun's links to the run director and the player's ball of the game scene.

#include "run/BallController.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"

namespace {

// Forwards to the scene's GameController; answers as an idle director without one.
class SceneDirector final : public RunDirector {
public:
    bool IsPlaying() const override { return gc() && gc()->isPlaying; }
    void SetPlaying(bool playing) override {
        if (gc()) gc()->isPlaying = playing;
    }
    int TotalScore() const override { return gc() ? gc()->totalScore : 0; }
    // The index is checked at both ends before the list is read, so a road number outside
    // misteryBox answers false like a missing controller, instead of reading past the vector.
    bool HasMisteryBox(int road) const override {
        return gc() && road >= 0 && road < static_cast<int>(gc()->misteryBox.size()) &&
               gc()->misteryBox[road];
    }
    void SetStarPosition(int index, float percent) override {
        if (gc()) gc()->SetStarPosition(index, percent);
    }
    void SetEndGamePoint(const CSplinePoint& point) override {
        if (gc()) gc()->SetEndGamePoint(point);
    }
    void GenerateNoteEvent() override {
        if (gc()) gc()->GenerateNoteEvent();
    }
    void PrepareGamePlayDone() override {
        if (gc()) gc()->PrepareGamePlayDone();
    }
    void OnEndSong() override {
        if (gc()) gc()->OnEndSong();
    }
    void ShowEndTryMusicEvent() override {
        if (gc()) gc()->ShowEndTryMusicEvent();
    }
    void SetScore(int score) override {
        if (gc()) gc()->SetScore(score);
    }
    void UpdateProgress() override {
        if (gc()) gc()->UpdateProgress();
    }
    void CameraEndGame(float seconds) override {
        if (gc()) gc()->CameraEndGame(seconds);
    }
    void SetupMainCamera() override {
        if (gc()) gc()->SetupMainCamera();
    }
    void ResetObject() override {
        if (gc()) gc()->ResetObject();
    }
    void ShowEndlessMode() override {
        if (gc()) gc()->ShowEndlessMode();
    }
    void Play() override {
        if (gc()) gc()->Play();
    }

private:
    // Read afresh on every call and not cached, so the single static SceneDirector follows the
    // current GameController. The result may be null, which is why each forwarding method tests it
    // first.
    static GameController* gc() { return GameController::Instance.get(); }
};

// Adapts a BallController to the RunBall interface. It holds a plain reference that cannot be
// reseated, so a change of ball needs a new adapter; ball() builds one on each call.
class SceneBall final : public RunBall {
public:
    explicit SceneBall(BallController& ball) : ball_(ball) {}
    void SetColor(engine::Color color) override { ball_.SetColor(color); }
    void Jump() override { ball_.Jump(); }
    void StopJump() override { ball_.StopJump(); }
    void Revive(bool continuing) override { ball_.Revive(continuing); }

private:
    BallController& ball_;
};

}  // namespace

// An assigned director_ wins when it implements RunDirector; otherwise the scene adapter is used,
// and only while a GameController exists. Callers must handle null.
RunDirector* InfiniteRun::director() const {
    if (auto* d = dynamic_cast<RunDirector*>(director_.get())) return d;
    // The adapter has no state of its own, so one instance serves every InfiniteRun.
    static SceneDirector scene;
    return GameController::Instance ? &scene : nullptr;
}

RunBall* InfiniteRun::ball() const {
    if (Controller)
        if (auto* b = Controller->gameObject().GetComponentInChildren<RunBall>(true)) return b;
    // One shared slot: emplace destroys the previous adapter and builds the next in the same
    // storage. A pointer returned from here belongs to that slot, so fetch it again rather than
    // keep it across calls.
    static std::optional<SceneBall> scene;
    BallController* b = BallController::Instance.get();
    if (!b) return nullptr;
    scene.emplace(*b);
    return &*scene;
}
