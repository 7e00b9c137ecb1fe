/*
 * Counts play time by adding up frame times, through one shared instance that the static calls
 * switch on and off.
 */
#include "data/GameTime.h"

#include "engine/core/Time.h"

engine::Ref<GameTime> GameTime::Instance;

void GameTime::Awake() {
    if (!Instance) Instance = this;
}

void GameTime::Update() {
    if (!isCount) return;
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        // From 0.9, a frame of 0.3 s reaches 1.2: one second is counted and 0.2 is lost.
        timer = 0;
        ++CountTime;
    }
}

void GameTime::StartTimer() {
    if (!Instance) return;
    Instance->timer = 0;
    Instance->CountTime = 0;
    Instance->isCount = true;
}

void GameTime::PauseTimer() {
    if (Instance) Instance->isCount = false;
}

void GameTime::ContinueTimer() {
    if (Instance) Instance->isCount = true;
}

int GameTime::GetTime() {
    return Instance ? Instance->CountTime : 0;
}
