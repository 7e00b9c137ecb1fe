// The song's end: the slow-down to the end gate, and in endless mode the change to a new,
// faster round of the same roads.

#include <algorithm>

#include "data/GSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "run/InfiniteRun.h"
#include "run/RunConstants.h"
#include "run/RunLinks.h"
#include "run/RunText.h"

using engine::Log;

namespace {}

// Stops the ending routines and undoes what they may leave half done: the prepare flag and the
// visible overlay. Both ways of ending the road call it first, so two endings never run side by
// side.
void InfiniteRun::StopEndRoutines() {
    for (engine::RoutineHandle* h : {&endRoutine_, &overlayRoutine_, &roundRoutine_}) {
        if (*h) StopCoroutine(*h);
        *h = {};
    }
    isPrepareRound = false;
    if (roundSupport) roundSupport->gameObject().SetActive(false);
}

// Lowers the speed in a straight line from its value at the start to 0. Controller is tested again
// each frame because it may go away during the wait. With zero or negative seconds the loop is
// skipped, and with it the division, and the run stops at once.
engine::Routine InfiniteRun::SlowDown(float seconds) {
    float from = Controller ? Controller->speed() : 0;
    if (seconds > 0) {
        for (float t = 0; t < 1;) {
            t += engine::Time::deltaTime() / seconds;
            if (Controller) Controller->SetSpeed(engine::Mathf::Lerp(from, 0, t));
            co_await engine::NextFrame();
        }
    }
    // Sets an exact 0 whatever the last frame's step came to.
    if (Controller) Controller->SetSpeed(0);
}

void InfiniteRun::EndRoad() {
    StopEndRoutines();
    endRoutine_ = StartCoroutine(_EndRoad());
}

engine::Routine InfiniteRun::_EndRoad() {
    RunMusic::Current().SmoothStop(2.5f);
    if (auto* d = director()) d->CameraEndGame(2.75f);
    co_await SlowDown(4);
}

void InfiniteRun::EndRoadWithEndlessMode() {
    StopEndRoutines();
    endRoutine_ = StartCoroutine(_EndRoadWithEndlessMode());
}

engine::Routine InfiniteRun::_EndRoadWithEndlessMode() {
    // Shortens the ending for faster rounds: at 1.25 times the default speed the rate is 0.8, so
    // the slow-down takes 2 seconds instead of 2.5. A speed of 0 gives rate 1 rather than a
    // division by zero.
    float speed = Controller ? Controller->speed() : speedDefault;
    float rate = speed > 0 ? speedDefault / speed : 1;
    Log("Rate - " + RunText(rate));
    RunMusic::Current().SmoothStop(rate);
    if (auto* d = director()) d->CameraEndGame(1.75f * rate);
    // Runs beside the slow-down. At rate 1 the fade begins after 2 seconds and lasts 0.5, so it is
    // full just as the run stops.
    overlayRoutine_ = StartCoroutine(_NextRound(2 * rate));
    co_await SlowDown(2.5f * rate);
    isPrepareRound = true;
    NextRound();
}

engine::Routine InfiniteRun::_NextRound(float timer) {
    co_await engine::WaitForSeconds(timer);
    if (!roundSupport) co_return;
    roundSupport->color = {0, 0, 0, 0};
    for (float t = 0; t < 1;) {
        t += engine::Time::deltaTime() / 0.5f;
        if (roundSupport) roundSupport->color.a = std::min(t, 1.0f);
        co_await engine::NextFrame();
    }
}

void InfiniteRun::NextRound() {
    if (auto* d = director()) d->SetPlaying(false);
    if (Controller) Controller->Pause();
    roundRoutine_ = StartCoroutine(InitNextRound());
}

// Resets the run to its start while keeping the roads, the obstacle points and the colour plan,
// then fades the overlay out and resumes play.
engine::Routine InfiniteRun::InitNextRound() {
    isSetRoadScores = {false, false};
    if (roundSupport) roundSupport->gameObject().SetActive(true);
    currSpeedStep += 1;
    float rate = Rate();
    if (Controller) Controller->SetSpeed(speedDefault * rate);
    RunDirector* d = director();
    if (d) {
        d->ResetObject();
        d->ShowEndlessMode();
    }
    Clear(true);
    // The plan is used again, so its colour changes must be able to fire once more.
    for (SwitchColor& s : listSwitchColor) s.isSwitched = false;
    currPosition = kRunStart;
    positionTimer = 0;
    loadedObstascleId = -1;
    songEndStarted_ = false;
    CurrSpline = ListSplines.empty() ? engine::Ref<engine::Spline>() : ListSplines[0];
    if (Controller && CurrSpline) {
        Controller->SetSpline(CurrSpline.get());
        Controller->SetDistance(kRunStart);
    }
    PlaceCarrier(kRunStart);
    if (RunBall* b = ball()) {
        // Only a ball that is itself a component is moved; the SceneBall adapter is not one, so
        // the scene's ball is not placed here.
        if (auto* c = dynamic_cast<engine::Component*>(b)) c->transform().SetLocalPosition({0, 1, 0});
        if (!listStartColor.empty()) b->SetColor(PaletteColor(listStartColor[0]));
    }
    LoadColorTrap();

    co_await engine::WaitForSeconds(2);
    RunMusic::Current().SetSpeed(rate);
    RunMusic::Current().SetPosition(0, true);
    // The director is fetched again after each wait, as the earlier pointer may no longer be
    // valid.
    if ((d = director())) d->SetupMainCamera();
    if (roundSupport) {
        roundSupport->color = {0, 0, 0, 1};
        for (float t = 0; t < 1;) {
            t += engine::Time::deltaTime() / 0.5f;
            if (roundSupport) roundSupport->color.a = 1 - std::min(t, 1.0f);
            co_await engine::NextFrame();
        }
        if (roundSupport) roundSupport->gameObject().SetActive(false);
    }
    if ((d = director())) d->Play();
    isPrepareRound = false;
    // Forgets the finished routine, so StopEndRoutines will not try to stop it.
    roundRoutine_ = {};
}
