/*
 * Holds the run's shared access points: the current music and the table of service slots. Both are
 * function-local statics built on first use, so callers need no start-up order. Until Use installs
 * another player, ClockMusic derives the song position from engine time.
 */
#include "run/RunLinks.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {
std::unique_ptr<RunMusic>& MusicSlot() {
    static std::unique_ptr<RunMusic> music = std::make_unique<ClockMusic>();
    return music;
}
}  // namespace

RunMusic& RunMusic::Current() {
    return *MusicSlot();
}

void RunMusic::Use(std::unique_ptr<RunMusic> music) {
    // Null brings back a fresh ClockMusic. The previous player is destroyed here, so a reference
    // kept from Current() must not outlive this call.
    MusicSlot() = music ? std::move(music) : std::make_unique<ClockMusic>();
}

void ClockMusic::Hold() {
    // Read before playing_ is cleared; afterwards GetPosition would return the old heldAt_.
    heldAt_ = GetPosition();
    playing_ = false;
}
void ClockMusic::SmoothPlay(float /*seconds*/) {
    // Restarting the clock while playing would lose the time played since startedAt_.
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
    // Banks the time played so far at the old speed. Held at 10 with 4 s played at speed 1, a
    // change to 2 continues from 14, not 18.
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

// These names repeat the strings the calls below pass to links::Call; keep them in step.
void RunServices::CheckLinks(links::LinkCheck& check) const {
    check("RunServices.showPopup", showPopup);
    check("RunServices.endGameInit", endGameInit);
    check("RunServices.endGameWindowShown", endGameWindowShown);
    check("RunServices.resetEndGameAds", resetEndGameAds);
    check("RunServices.loadLevelDone", loadLevelDone);
    check("RunServices.misteryBoxRewardInit", misteryBoxRewardInit);
}

void RunServices::ShowPopup(const std::string& popup) {
    links::Call(slots().showPopup, "RunServices.showPopup", popup);
}
void RunServices::EndGameInit() {
    links::Call(slots().endGameInit, "RunServices.endGameInit");
}
bool RunServices::EndGameWindowShown() {
    return links::Call(slots().endGameWindowShown, "RunServices.endGameWindowShown", false);
}
void RunServices::ResetEndGameAds() {
    links::Call(slots().resetEndGameAds, "RunServices.resetEndGameAds");
}
void RunServices::LoadLevelDone() {
    links::Call(slots().loadLevelDone, "RunServices.loadLevelDone");
}
void RunServices::MisteryBoxRewardInit() {
    links::Call(slots().misteryBoxRewardInit, "RunServices.misteryBoxRewardInit");
}
