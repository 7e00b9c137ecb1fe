/*
 * Connects the run to services built elsewhere. Each static call looks in a process-wide set of
 * function slots and uses the one it needs; when that slot is empty it gives a fixed answer, logs,
 * or does nothing. The slot is checked on every call, so an owner can be linked or replaced in
 * mid-run. The music is kept apart, as one replaceable player that starts as ClockMusic, which
 * works out its position from game time instead of counting frames.
 */
#include "run/RunLinks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// Built on first use and shared by all callers. A function stored here stays until it is replaced,
// so whatever it captures must live as long.
RoadLink& RoadLink::slots() {
    static RoadLink links;
    return links;
}

bool RoadLink::Exists() {
    auto& s = slots();
    return s.exists && s.exists();
}
float RoadLink::CurrPosition() {
    auto& s = slots();
    return s.currPosition ? s.currPosition() : 50.0f;
}
float RoadLink::SpeedDefault() {
    auto& s = slots();
    return s.speedDefault ? s.speedDefault() : 30.0f;
}
// Falls back through SpeedDefault(), so a linked default speed is used before the fixed 30.
float RoadLink::FollowerSpeed() {
    auto& s = slots();
    return s.followerSpeed ? s.followerSpeed() : SpeedDefault();
}
float RoadLink::SpeedIncrease() {
    auto& s = slots();
    return s.speedIncrease ? s.speedIncrease() : 0.2f;
}
int RoadLink::CurrSpeedStep() {
    auto& s = slots();
    return s.currSpeedStep ? s.currSpeedStep() : 0;
}
float RoadLink::PositionTimer() {
    auto& s = slots();
    return s.positionTimer ? s.positionTimer() : 0.0f;
}
float RoadLink::Progress() {
    auto& s = slots();
    return s.progress ? s.progress() : 0.0f;
}
int RoadLink::CurrSplineId() {
    auto& s = slots();
    return s.currSplineId ? s.currSplineId() : 0;
}
std::vector<RoadSpan> RoadLink::Roads() {
    auto& s = slots();
    return s.roads ? s.roads() : std::vector<RoadSpan>{};
}
// Grows linearly, without compounding: an increase of 0.2 at step 3 gives 1 + 0.2 x 3 = 1.6.
float RoadLink::RoundRate() {
    return 1.0f + SpeedIncrease() * static_cast<float>(CurrSpeedStep());
}

namespace {
// Never empty: it starts with a ClockMusic and Use() turns null into a new one, so Current() can
// dereference it unchecked.
std::unique_ptr<RunMusic>& MusicSlot() {
    static std::unique_ptr<RunMusic> music = std::make_unique<ClockMusic>();
    return music;
}
}  // namespace

RunMusic& RunMusic::Current() {
    return *MusicSlot();
}

// Destroys the previous player, so a reference kept from Current() must not be used afterwards.
void RunMusic::Use(std::unique_ptr<RunMusic> music) {
    MusicSlot() = music ? std::move(music) : std::make_unique<ClockMusic>();
}

void ClockMusic::Hold() {
    // Must be read while playing_ is still true; after that GetPosition() returns the old heldAt_
    // and the time played is lost.
    heldAt_ = GetPosition();
    playing_ = false;
}
void ClockMusic::SmoothPlay(float /*seconds*/) {
    // Moving startedAt_ during play would drop the time played since the last start.
    if (playing_) return;
    startedAt_ = engine::Time::timeAsDouble();
    playing_ = true;
}
void ClockMusic::SmoothStop(float /*seconds*/) {
    if (playing_) Hold();
}
void ClockMusic::SetPosition(float seconds, bool andStop) {
    heldAt_ = std::max(0.0f, seconds);
    startedAt_ = engine::Time::timeAsDouble();
    playing_ = !andStop;
}
void ClockMusic::SetSpeed(float speed) {
    // Banks the stretch played at the old speed before the new one applies. Held at 10 and played
    // 5 s at speed 1, a change to 2 gives 15 now and 21 three seconds later.
    if (playing_) {
        heldAt_ = GetPosition();
        startedAt_ = engine::Time::timeAsDouble();
    }
    speed_ = std::clamp(speed, 0.0f, 3.0f);
}
float ClockMusic::GetPosition() const {
    if (!playing_) return static_cast<float>(heldAt_);
    return static_cast<float>(heldAt_ + (engine::Time::timeAsDouble() - startedAt_) * speed_);
}

RunServices& RunServices::slots() {
    static RunServices services;
    return services;
}

void RunServices::ShowPopup(const std::string& popup) {
    auto& s = slots();
    if (s.showPopup)
        s.showPopup(popup);
    else
        engine::Log("popup: " + popup);
}
void RunServices::EndGameInit() {
    auto& s = slots();
    if (s.endGameInit) {
        s.endGameInit();
        return;
    }
    engine::Log("results: no results screen yet, going home");
    if (engine::World::Exists() && engine::World::Current().HasScene("1.Home"))
        engine::World::Current().LoadScene("1.Home");
}
bool RunServices::EndGameWindowShown() {
    auto& s = slots();
    return s.endGameWindowShown && s.endGameWindowShown();
}
void RunServices::LoadLevelDone() {
    auto& s = slots();
    if (s.loadLevelDone)
        s.loadLevelDone();
    else
        engine::Log("LoadLevelDone");
}
int RunServices::CurrBall() {
    auto& s = slots();
    return s.currBall ? s.currBall() : 1;
}
int RunServices::CurrRoad() {
    auto& s = slots();
    return s.currRoad ? s.currRoad() : 1;
}
bool RunServices::IsVibrate() {
    // An empty slot counts as true here, unlike in Exists() and EndGameWindowShown().
    auto& s = slots();
    return !s.isVibrate || s.isVibrate();
}
void RunServices::PlaySound(int key) {
    auto& s = slots();
    if (s.playSound) s.playSound(key);
}
void RunServices::Analytics(const std::string& event) {
    auto& s = slots();
    if (s.analytics)
        s.analytics(event);
    else
        engine::Log("analytics: " + event);
}
void RunServices::SongFail(const SongFailReport& r) {
    auto& s = slots();
    if (s.songFail) {
        s.songFail(r);
        return;
    }
    engine::Log("analytics: Song_Fail combo_max=" + std::to_string(r.comboMax) +
                " mistery=" + std::to_string(r.mistery) + " progress=" + std::to_string(r.progress) +
                " score=" + std::to_string(r.score) + " star=" + std::to_string(r.star) +
                " gold=" + std::to_string(r.gold) + " obstacle=" + r.obstacle);
}
