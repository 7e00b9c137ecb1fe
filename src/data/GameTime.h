#pragma once
// The session clock: whole seconds of play since start-up, stopped while a rewarded video
// shows. Created stopped in the loading scene; StartTimer starts it on its first frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameTime : public engine::Component {
public:
    static engine::Ref<GameTime> Instance;

    float timer = 0;    // seconds toward the next whole second
    int CountTime = 0;  // whole seconds since StartTimer
    bool isCount = false;

    // These act on Instance and do nothing without one.
    static void StartTimer();
    static void PauseTimer();
    static void ContinueTimer();
    // Whole seconds counted; 0 without a clock.
    static int GetTime();

protected:
    // The first copy becomes Instance.
    void Awake() override;
    // At most one second per frame, and the part past the second is dropped: long frames make
    // the clock run slow, which the reports built on it expect.
    void Update() override;
};
