// Lives and their refill clock, the unlimited-lives period, VIP, the daily-gift streak, the
// login-day stamps and the free-item reset times.

#include <algorithm>
#include <cmath>

#include "data/PlayerData.h"
#include "data/PlayerDataHooks.h"
#include "data/PlayerDataKeys.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;
using namespace player_data_keys;

namespace {

constexpr double kDay = 86400.0;

double RefillInterval() {
    return static_cast<float>(RemoteCfg::GetInt(RemoteKey::LiveRecoveryMinutes) * 60);
}

std::string StampText(double stamp) {
    return save_text::DateTimeText(PlayerData::UTimeToDTime(stamp));
}

// A stamp that only start-up reads: an unreadable one counts as never (logged), which makes
// the day a new one and writes it again.
double StampOrNever(const char* key) {
    try {
        return save_text::ParseTime(PlayerPrefs::GetString(key, "0"), key);
    } catch (const save_text::SaveTextError& e) {
        Log(std::string(e.what()) + "; read as 0");
        return 0;
    }
}

// The calendar day of a stamp, as days since 1970.
long long DayOf(double stamp) {
    return static_cast<long long>(std::floor(stamp / kDay));
}

}  // namespace

// ---------------------------------------------------------------- lives

void PlayerData::LivesTick(float frameSeconds) {
    liveTimer += frameSeconds;
    if (liveTimer < 1.0f) return;
    liveTimer = 0;  // the part beyond one second is dropped
    const auto& slots = PlayerDataHooks::slots();
    double now = Now();
    if (IsVIP) {
        links::Call(slots.showLiveCountDown, "PlayerDataHooks.showLiveCountDown", std::string(), true);
    } else if (Infinite24hLive > now) {
        const double left = std::min(Infinite24hLive - now, 2e9);  // far ahead only if the clock went back
        links::Call(slots.showLiveCountDown, "PlayerDataHooks.showLiveCountDown",
                    TimeToString(static_cast<int>(left)), true);
    } else {
        AddLiveByTime();
        liveCountDownStr = GetAddLiveByTimeString();
        links::Call(slots.showLiveCountDown, "PlayerDataHooks.showLiveCountDown", GetAddLiveByTimeString(),
                    false);
    }
}

void PlayerData::AddLiveByTime() {
    const int maxLive = RemoteCfg::GetInt(RemoteKey::MaxLive);
    const double now = Now();
    if (Live >= maxLive) {
        SetStringValue(kPlayerLastTimeAddLive, TimeText(now));  // the clock is held while full
        return;
    }
    if (now < LastTimeAddLive) {
        // The clock went back (a zone change, a manual correction): start the interval again.
        Log("The clock is behind the last lives refill; the refill restarts now");
        SetStringValue(kPlayerLastTimeAddLive, TimeText(now));
        return;
    }
    const double interval = RefillInterval();
    const double whole = interval > 0 ? std::trunc((now - LastTimeAddLive) / interval) : maxLive;
    if (whole < 1) return;
    const int lives = Live + whole < maxLive ? Live + static_cast<int>(whole) : maxLive;
    SetIntValue(kPlayerLive, lives);
    SetStringValue(kPlayerLastTimeAddLive, TimeText(now));  // what passed of the next interval is dropped
    links::Call(PlayerDataHooks::slots().showCurrency, "PlayerDataHooks.showCurrency");
}

std::string PlayerData::GetAddLiveByTimeString() const {
    if (Live >= RemoteCfg::GetInt(RemoteKey::MaxLive)) return "00:00";
    const double interval = RefillInterval();
    if (interval <= 0) return "00:00";
    const double elapsed = std::max(0.0, Now() - LastTimeAddLive);
    const double left = interval - std::fmod(elapsed, interval);
    const auto minutes = static_cast<long long>(left / 60);
    const auto seconds = static_cast<long long>(left - static_cast<double>(minutes) * 60);
    return save_text::TwoDigits(minutes) + ":" + save_text::TwoDigits(seconds);
}

std::string PlayerData::TimeToString(int delta) {
    const int hours = delta / 3600;
    const int minutes = (delta % 3600) / 60;
    const int seconds = delta % 60;
    std::string h = delta < 36000 ? save_text::TwoDigits(hours) : std::to_string(hours);
    return h + ":" + save_text::TwoDigits(minutes) + ":" + save_text::TwoDigits(seconds);
}

double PlayerData::GetInfinite24hLive() {
    return save_text::ParseTime(PlayerPrefs::GetString(kInfinite24hLive, "0"), kInfinite24hLive);
}

void PlayerData::SetInfinite24hLive() {
    const double end = Now() + kDay;  // a new pack replaces the end; it does not add to it
    Log("Set Infinite 24h Live: " + StampText(end));
    Infinite24hLive = end;
    PlayerPrefs::SetString(kInfinite24hLive, TimeText(end));
}

// The field mirrors its key: every writer of the key keeps the two in step.
bool PlayerData::isInfiniteLive() const {
    return IsVIP || Infinite24hLive > Now();
}

void PlayerData::SetVIP(bool value) {
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt(kVIP, value ? 1 : 0);
    if (value) SetADSOn(false);  // turning VIP off leaves advertisements off
    IsVIP = value;
}

// ---------------------------------------------------------------- daily gift

void PlayerData::CheckDailyGift() {
    const double today = Today();
    const double last = DTimeToUTime(UTimeToDTime(CheckDailyGiftTime));
    const double gap = today - last;
    if (gap >= 2 * kDay || (gap >= kDay && DailyGiftReceived >= 4)) {
        SetIntValue(kDailyGiftReceived, -1);
        SetIntValue(kDailyGiftUnlocked, 0);
    } else if (DayOf(last) >= DayOf(today)) {
        return;  // checked today already (or on a day the clock has not reached again)
    } else {
        SetIntValue(kDailyGiftUnlocked, DailyGiftUnlocked + 1);
    }
    SetStringValue(kCheckDailyGiftTime, TimeText(today));
}

// ---------------------------------------------------------------- login day

void PlayerData::SetLastLoginDay() {
    PlayerPrefs::SetString(kLastLoginDay, TimeText(Today()));
}

double PlayerData::GetLastLoginDay() {
    return StampOrNever(kLastLoginDay);
}

void PlayerData::SetFirstLoginTimeInDay() {
    FirstLoginTimeInDay = Now();
    Log("Now " + StampText(FirstLoginTimeInDay));
    PlayerPrefs::SetString(kFirstTimeLoginDay, TimeText(FirstLoginTimeInDay));
}

double PlayerData::GetFirstLoginTimeInDay() {
    return StampOrNever(kFirstTimeLoginDay);
}

// ---------------------------------------------------------------- free items

void PlayerData::SetTimeResetFreeDiamon() {
    const double t = Today() + RemoteCfg::GetInt(RemoteKey::DayResetFreeDiamond) * kDay;
    Log("Set Time Reset Free Diamon: " + StampText(t));
    TimeResetFreeDiamon = t;
    PlayerPrefs::SetString(kTimeResetFreeDiamon, TimeText(t));
}

void PlayerData::SetTimeResetFreeGold() {
    const double t = Today() + RemoteCfg::GetInt(RemoteKey::DayResetFreeGold) * kDay;
    Log("Set Time Reset Free Gold: " + StampText(t));
    TimeResetFreeGold = t;
    PlayerPrefs::SetString(kTimeResetFreeGold, TimeText(t));
}

double PlayerData::GetTimeResetFreeDiamon() {
    return save_text::ParseTime(PlayerPrefs::GetString(kTimeResetFreeDiamon, "0"), kTimeResetFreeDiamon);
}

double PlayerData::GetTimeResetFreeGold() {
    return save_text::ParseTime(PlayerPrefs::GetString(kTimeResetFreeGold, "0"), kTimeResetFreeGold);
}
