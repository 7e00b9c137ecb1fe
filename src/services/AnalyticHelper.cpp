/*
 * Keeps the state behind the analytics events and passes finished events to the sink. Awake sets
 * up the single service object, and pause and resume then measure use and decide when a new
 * session begins. IncreaseSession stores the session number, and from the second session on it
 * also passes the current player figures to the user-property record. The event methods share the
 * static helpers here: GetDefaultParam puts the current location in front, and LogEvent is the way
 * out to the sink.
 */
#include "services/AnalyticHelper.h"

#include <cmath>
#include <limits>

#include "data/AchievementData.h"
#include "data/Configuration.h"
#include "data/FirstCopy.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/prefs/PlayerPrefs.h"

engine::Ref<AnalyticHelper> AnalyticHelper::instance;
UserProperties AnalyticHelper::userProperties;

AnalyticsLinks& AnalyticsLinks::slots() {
    static AnalyticsLinks links;
    return links;
}

void AnalyticsLinks::CheckLinks(links::LinkCheck& check) const {
    check("AnalyticsLinks.runShowing", runShowing);
}

namespace {

constexpr const char* kSessionIdKey = "Session_ID";
constexpr const char* kSessionDurationKey = "Session_Duration";
constexpr const char* kSessionPlayKey = "Session_Play";

double Now() {
    return engine::WallClock::LocalNow();
}

// Whole seconds from start to end, truncated. A clock set back counts nothing.
int WholeSecondsBetween(double start, double end) {
    // The test is written as a negation so that NaN also yields 0. The upper cap must come before
    // the cast, because converting a double beyond the int range is undefined. For example, 100.2
    // to 190.9 gives 90.
    double d = std::trunc(end - start);
    if (!(d > 0)) return 0;
    return d >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(d);
}

// Adds without overflowing, stopping at the largest int. b must not be negative, or the
// subtraction itself could overflow; the callers pass 1 or a result of WholeSecondsBetween, which
// is at least 0.
int AddCapped(int a, int b) {
    return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
}

}  // namespace

void AnalyticHelper::Awake() {
    // A later copy stops here, so it neither resets the clocks nor reloads the shared record.
    if (!KeepFirstCopy(*this, instance)) return;
    // Read here, not only in GameLoaded: otherwise every launch would count from 0 and the
    // first new session would write 1 over the stored count.
    sessionID = engine::PlayerPrefs::GetInt(kSessionIdKey, 0);
    lastActiveTime = Now();
    // A pause before any resume is measured from the moment the service started.
    startActiveTime = lastActiveTime;
    // Loaded before the identifier is requested, since the assignment replaces the whole record
    // and would wipe a uid that was already set. The callback captures nothing and writes only to
    // the static record, so it does not depend on this object. An empty advertising id falls back
    // to the device's own identifier.
    userProperties = UserProperties::Load();
    engine::DeviceIdentity::RequestAdvertisingIdentifier([](const std::string& advertisingId) {
        userProperties.uid =
            advertisingId.empty() ? engine::DeviceIdentity::UniqueIdentifier() : advertisingId;
    });
}

void AnalyticHelper::OnApplicationPause(bool paused) {
    // Only the kept copy reacts; otherwise a second one could store its own counts over the real
    // ones.
    if (instance.get() != this) return;
    if (paused)
        Pause();
    else
        Resume();
}

// Closes the current stretch of use and stores it. Starting at 1000.0 and pausing at 1090.7 adds
// 90 seconds. lastActiveTime is the mark from which Resume measures the absence.
void AnalyticHelper::Pause() {
    double now = Now();
    lastActiveTime = now;
    sessionDuration = AddCapped(sessionDuration, WholeSecondsBetween(startActiveTime, now));
    // Stays alive to the end of the method, so it spans both SetFloat calls and the record's Save.
    engine::PlayerPrefs::Batch batch;
    engine::PlayerPrefs::SetFloat(kSessionDurationKey, static_cast<float>(sessionDuration));
    engine::PlayerPrefs::SetFloat(kSessionPlayKey, static_cast<float>(playDuration));
    userProperties.Save({Figures(), GetCurrentLocation(), sessionID, sessionDuration});
}

void AnalyticHelper::Resume() {
    double now = Now();
    // With the default of 30 minutes the limit is 1800 seconds: exactly 1800 continues the
    // session, 1801 starts a new one. A clock set back gives a negative difference and also
    // continues it.
    if (now - lastActiveTime > static_cast<double>(sessionTimeMinutes) * 60.0) {
        IncreaseSession();
        lastActiveTime = now;
    }
    // Moved in both cases, so time spent in the background is not counted as use.
    startActiveTime = now;
}

void AnalyticHelper::GameLoaded(bool /*isFirstGame*/) {
    if (!instance) {
        engine::Log("AnalyticHelper: no service, session not counted");
        return;
    }
    instance->sessionID = engine::PlayerPrefs::GetInt(kSessionIdKey, 0);
    IncreaseSession();
}

void AnalyticHelper::IncreaseSession() {
    if (!instance) {
        engine::Log("AnalyticHelper: no service, session not counted");
        return;
    }
    AnalyticHelper& self = *instance;
    // The counters are cleared but startActiveTime is not, so after a launch the seconds since
    // Awake still enter the first pause's total.
    self.sessionDuration = 0;
    self.playDuration = 0;
    self.sessionID = AddCapped(self.sessionID, 1);
    engine::PlayerPrefs::SetInt(kSessionIdKey, self.sessionID);
    // The very first session is counted and stored but not passed to the record. A stored 0
    // becomes 1 and stops here; a stored 1 becomes 2 and is reported.
    if (self.sessionID >= 2) Start_Session();
}

void AnalyticHelper::Start_Session() {
    userProperties.OnStartSession(Figures());
}

void AnalyticHelper::End_Session() {
    // Only asks; nothing is reported.
    (void)engine::PlayerPrefs::HasKey(kSessionDurationKey);
}

PlayerFigures AnalyticHelper::Figures() {
    PlayerFigures f;
    // Save and achievements are tested separately, so one being absent does not blank the figures
    // of the other.
    if (const PlayerData* save = PlayerData::Instance.get()) {
        f.gold = save->Gold;
        f.diamond = save->Diamond;
        f.unlockedSongs = static_cast<int>(save->UnlockedLevel.size());
    }
    if (AchievementData::Instance) {
        f.totalStar = AchievementData::GetInt(AchievementType::TOTAL_STAR);
        f.songEnd = AchievementData::GetInt(AchievementType::SONG_END);
        f.songStart = AchievementData::GetInt(AchievementType::SONG_START);
    }
    f.runShowing = links::Call(AnalyticsLinks::slots().runShowing, "AnalyticsLinks.runShowing", false);
    return f;
}

void AnalyticHelper::ReportSongCounter(AchievementType type) {
    const auto& songs = GSetting::ListSong;
    // The negative case must be ruled out before the cast to size_t, which would turn it into a
    // huge index. Types other than SONG_START and SONG_END pass through without an event.
    if (GSetting::SelectedId < 0 || GSetting::SelectedId >= static_cast<int>(songs.size())) {
        engine::Log("AnalyticHelper: no selected song to report");
        return;
    }
    const Song& song = songs[static_cast<std::size_t>(GSetting::SelectedId)];
    if (type == AchievementType::SONG_START) Song_Start(song);
    if (type == AchievementType::SONG_END) Song_End(song);
}

void AnalyticHelper::LogEvent(const std::string& name, const Params& param) {
    engine::sdk::Analytics::sink().LogEvent(name, param);
}

void AnalyticHelper::SetUserProperty(const std::string& name, const std::string& value) {
    engine::sdk::Analytics::sink().SetUserProperty(name, value);
}

AnalyticHelper::Params AnalyticHelper::GetDefaultParam(bool includeScreen) {
    Params p;
    if (includeScreen) p.push_back({"location", GetCurrentLocation()});
    return p;
}

std::string AnalyticHelper::GetCurrentLocation() {
    if (!instance) return std::string(EnumName(LOCATION_NAME::POPUP_CLOSE));
    // A popup hides the screen beneath it. Setting current_popup back to POPUP_CLOSE uncovers the
    // screen's name again, with no need to set the screen anew.
    LOCATION_NAME shown = instance->current_popup != LOCATION_NAME::POPUP_CLOSE ? instance->current_popup
                                                                                : instance->current_location;
    return std::string(EnumName(shown));
}

void AnalyticHelper::SetCurrentLocation(LOCATION_NAME location, bool isPopup) {
    if (!instance) {
        engine::Log("AnalyticHelper: no service, location not kept");
        return;
    }
    if (isPopup) {
        instance->current_popup = location;
        // Closing a popup changes the location of later events but sends no screen event itself.
        if (location != LOCATION_NAME::POPUP_CLOSE) Screen(location);
    } else {
        instance->current_location = location;
        // Reported only while a popup is set, as the leaderboard popup expects.
        if (instance->current_popup != LOCATION_NAME::POPUP_CLOSE) Screen(location);
    }
}

void AnalyticHelper::FireString(const std::string& data) {
    LogEvent(data, {});
}
