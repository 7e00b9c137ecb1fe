// InfiniteRun's links to the run director and the player's ball of the game scene.

#include "run/BallController.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"

namespace {

// Forwards each RunBall call to the scene's BallController. It keeps only a reference, so it must
// not be used after that ball is gone.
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

RunDirector* InfiniteRun::director() const {
    // A director_ that is empty or not a RunDirector falls through to the scene's GameController.
    if (auto* d = dynamic_cast<RunDirector*>(director_.get())) return d;
    return GameController::Instance.get();
}

RunBall* InfiniteRun::ball() const {
    if (Controller)
        if (auto* b = Controller->gameObject().GetComponentInChildren<RunBall>(true)) return b;
    static std::optional<SceneBall> scene;
    BallController* b = BallController::Instance.get();
    if (!b) return nullptr;
    // Rebuilt on each call to wrap the current BallController; the static storage keeps the
    // returned pointer valid after return.
    scene.emplace(*b);
    return &*scene;
}
