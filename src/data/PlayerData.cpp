/*
 * Keeps the player's currency, progress and settings in fields that mirror PlayerPrefs.
 * LoadAllValue drives start-up: it reads an existing save through NormalLoad, or writes a new one
 * through FirstLoad when there is none or the read throws, and then loads the catalogue stores and
 * starts the lives countdown. NormalLoad passes the static Get readers to KeyByKey, which contains
 * a bad value to its own key. After that the setters change field and store together.
 * UpdateVersion converts the data of older saves and needs both the loaded fields and the song
 * catalogue, so it has to follow the load.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>

#include "data/AchievementData.h"
#include "data/Configuration.h"
#include "data/EventSong.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerDataHooks.h"
#include "data/PlayerDataKeys.h"
#include "data/RemoteCfg.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "data/TextParse.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;
using namespace player_data_keys;

namespace {

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// A missing key reads as time 0. Unreadable text throws SaveTextError naming the key, which
// KeyByKey::Text catches during a load.
double StoredTime(const char* key) {
    return save_text::ParseTime(PlayerPrefs::GetString(key, "0"), key);
}

// A list key's text, logged after its label as the load goes.
void LogListText(const char* key, const char* label) {
    // NormalLoad calls this just before it reads the key, so the log shows the raw text as found,
    // even when the value is then replaced by its default.
    Log(label + PlayerPrefs::GetString(key));
}

// The save's own keys: any of them present means there is a save, even with its marker lost.
constexpr const char* kSaveKeys[] = {PlayerData::INIT,
                                     kPlayerGold,
                                     kPlayerDiamond,
                                     kPlayerLive,
                                     kPlayerLastTimeAddLive,
                                     kDailyGiftReceived,
                                     kDailyGiftUnlocked,
                                     kCheckDailyGiftTime,
                                     kUnlockedLevel,
                                     kUnlockedEventSong,
                                     kUnlockedBall,
                                     kUnlockedRoad,
                                     kUnlockedAchievement,
                                     kReceivedAchievement,
                                     kSongScore,
                                     kCurrBall,
                                     kCurrRoad,
                                     kChanllenged,
                                     kPlayerDataVersion};

// The marker's value is not used; it only has to read.
int SaveMarker() {
    return save_text::ParseInt(PlayerPrefs::GetString(PlayerData::INIT), "the save marker");
}

// One key is enough. Settings such as sound, music or language are not in the list, so a store
// that holds only those counts as having no save, and LoadAllValue then goes to FirstLoad, which
// wipes them.
bool SaveExists() {
    return std::any_of(std::begin(kSaveKeys), std::end(kSaveKeys),
                       [](const char* key) { return PlayerPrefs::HasKey(key); });
}

// Reads the save key by key. A value the game cannot read takes the key's read default, in
// the store too, so one bad value costs only itself; before the first such write the store
// is copied aside as it was found. When no copy can be kept the bad values stay stored, for a
// later launch to keep, and the defaults serve this launch only.
class KeyByKey {
public:
    // reader() reads a text key as the game does and throws when it cannot.
    template <class Reader>
    auto Text(const char* key, Reader reader, const std::string& defaultText) -> decltype(reader()) {
        // Only a key that is present with another type is mended here. A missing key is no fault:
        // it goes to reader(), which supplies its own default.
        if (PlayerPrefs::HasKey(key) && !PlayerPrefs::FindString(key)) {
            Mend(key, "not stored as a text");
        } else {
            try {
                return reader();
            } catch (const save_text::SaveTextError& e) {
                Mend(key, e.what());
            }
        }
        // Reached only after Mend, which has just settled whether the store may be changed.
        // Without a kept copy the stored value stays and the result comes from memory alone.
        if (!writeDefaults_) {
            // A value of another type reads as the reader's default; every key that is parsed
            // has zero or empty for its default.
            try {
                return reader();
            } catch (const save_text::SaveTextError&) {
                return {};
            }
        }
        // The default is stored and then read back through the same reader, so field and store
        // agree. defaultText must therefore be readable by reader: a throw here is not caught in
        // this class and would make LoadAllValue start a fresh save.
        PlayerPrefs::SetString(key, defaultText);
        return reader();
    }

    // reader() reads an integer key, giving its default for a value of another type.
    template <class Reader>
    auto Int(const char* key, Reader reader, int defaultValue) -> decltype(reader()) {
        // An integer needs no parsing, so only its type can be wrong; its range is left to the
        // reader or the caller. For example, a CurrBall stored as text is replaced by 1 and
        // reader() then returns 1.
        if (PlayerPrefs::HasKey(key) && !PlayerPrefs::FindInt(key)) {
            Mend(key, "not stored as an integer");
            if (writeDefaults_) PlayerPrefs::SetInt(key, defaultValue);
        }
        return reader();
    }

private:
    void Mend(const char* key, const std::string& why) {
        // The copy is asked for once per KeyByKey object, before its first default is written. A
        // second copy would already contain mended values, so later bad keys reuse the first
        // answer in writeDefaults_.
        if (!copyAsked_) {
            copyAsked_ = true;
            std::string copy = PlayerPrefs::KeepCopy();
            writeDefaults_ = !copy.empty() || PlayerPrefs::path().empty();  // no file, or waiting for one
        }
        Log(std::string("Unreadable save value ") + key + " (" + why + "): it takes its default" +
            (writeDefaults_ ? "" : " for this launch only, the stored value is left as it is") +
            ", the rest of the save is kept");
    }

    bool copyAsked_ = false;
    bool writeDefaults_ = true;
};

// The catalogue song with this level, as the version 1 and 2 saves named songs.
const Song* SongByLevel(int level) {
    // The index is checked against the list at both ends, so an unknown level gives nullptr. The
    // returned pointer goes into GSetting::ListSong itself and must be used before that list
    // changes.
    int index = SongItemData::GetIndexByLevel(level);
    if (index < 0 || index >= static_cast<int>(GSetting::ListSong.size())) return nullptr;
    return &GSetting::ListSong[index];
}

// A catalogue store's load; a store that is missing is logged (start-up then waits for it).
template <class Store>
void LoadStore(const char* name) {
    if (Store* store = Store::Instance.get())
        store->LoadData();
    else
        Log(std::string("PlayerData: no ") + name + " to load");
}

// A version 1 list element: a level number becomes its song's path; a path already there
// (the catalogue unlocks the first song by path before the upgrade runs) is kept.
std::string PathOfOldLevel(const std::string& element, const std::string& what) {
    // This ParseInt returns an empty optional for text that is no number, where
    // save_text::ParseInt throws. The number is tried first, so an element made only of digits is
    // taken as a level even if a song path looks the same.
    auto level = ParseInt(element);
    if (!level) {
        if (IsPlainFileName(element)) return element;
        throw save_text::SaveTextError(what + ": \"" + element + "\" is neither a level nor a song path");
    }
    const Song* song = SongByLevel(*level);
    if (!song) throw save_text::SaveTextError(what + ": no catalogue song has level " + element);
    return song->Path;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayerData::Awake() {
    // The first object to wake stays the shared one; a later PlayerData does not replace it while
    // it is set.
    if (!Instance) Instance = this;
}

void PlayerData::Start() {
    // In test mode the whole store is wiped, so a load that comes after this finds no save and
    // takes the FirstLoad path.
    if (GSetting::IsTest) PlayerPrefs::DeleteAll();
}

void PlayerData::Update() {
    // Idle until LoadAllValue raises the flag, because LivesTick needs the loaded balance and
    // times. Unscaled time keeps the countdown running when the game's time scale is slowed or set
    // to zero.
    if (isStartCountDown) LivesTick(engine::Time::unscaledDeltaTime());
}

// Changes the fields only, not the store. A field added to the class has to be added here too, or
// it keeps what a failed load had read into it.
void PlayerData::ResetFields() {
    const PlayerData fresh;  // never added to an object: only its initial values are read
    Gold = fresh.Gold;
    Diamond = fresh.Diamond;
    Live = fresh.Live;
    LastTimeAddLive = fresh.LastTimeAddLive;
    DailyGiftReceived = fresh.DailyGiftReceived;
    DailyGiftUnlocked = fresh.DailyGiftUnlocked;
    CheckDailyGiftTime = fresh.CheckDailyGiftTime;
    UnlockedLevel.clear();
    UnlockedEventSong.clear();
    UnlockedBall.clear();
    UnlockedRoad.clear();
    UnlockedAchievement.clear();
    ReceivedAchievement.clear();
    ListSongScore.clear();
    IsSoundOn = fresh.IsSoundOn;
    IsMusicOn = fresh.IsMusicOn;
    IsAdsOn = fresh.IsAdsOn;
    Language = fresh.Language;
    Infinite24hLive = fresh.Infinite24hLive;
    IsAutoPlayOn = fresh.IsAutoPlayOn;
    IsABTest = fresh.IsABTest;
    LastSongId.clear();
    CurrentFolderPath.clear();
    TimeResetFreeDiamon = fresh.TimeResetFreeDiamon;
    TimeResetFreeGold = fresh.TimeResetFreeGold;
    CurrBall = fresh.CurrBall;
    CurrRoad = fresh.CurrRoad;
    IsVIP = fresh.IsVIP;
    FirstLoginTimeInDay = fresh.FirstLoginTimeInDay;
    IsVibrate = fresh.IsVibrate;
    ListChallenged.clear();
    ChallengeRound = fresh.ChallengeRound;
    CurrChallenge.clear();
}

// ---------------------------------------------------------------- load

void PlayerData::LoadAllValue() {
    Log("LoadAllValue");
    // One transaction for the whole load: a fresh or mended save lands whole or not at all,
    // and a copy kept aside during the load shows the store as it was found.
    PlayerPrefs::Batch batch;
    if (!SaveExists()) {
        Log("Cannot load the save (no save yet): a fresh save is written");
        FirstLoad();
    } else {
        try {
            NormalLoad();
        } catch (const std::exception& e) {
            // Unreadable values are mended one by one; only a fault of the game's own gets here,
            // and the player's save is kept aside before it starts over.
            PlayerPrefs::KeepCopy();
            Log(std::string("Cannot load the save (") + e.what() + "): a fresh save is written");
            FirstLoad();
        }
    }

    // Has to follow the load above: the dictionary is chosen by the name of Language, which both
    // NormalLoad and FirstLoad have set by now.
    const std::string languageText = links::Call(PlayerDataHooks::slots().loadLanguageData,
                                                 "PlayerDataHooks.loadLanguageData", std::string());
    LocalizationManager::GetDictionary(languageText, std::string(EnumName(Language)));
    Configuration::ScheduleNotification();

    Log("Load AchievementData");
    LoadStore<AchievementData>("AchievementData");
    if (GSetting::IsActiveNoteEvent) LoadNoteEvent();
    LoadChallenge();
    Log("isABTest: " + Bool(IsABTest));
    LoadSoundConfig();

    Log("AddLiveByTime");
    AddLiveByTime();
    // Raised only after the balance has been read and AddLiveByTime has run, so Update does not
    // count down on values that are not loaded yet.
    isStartCountDown = true;

    Log("SongItemData LoadData");
    LoadStore<SongItemData>("SongItemData");
    Log("Load ShopData");
    LoadStore<ShopData>("ShopData");
    LoadSales();
    // Set last, so code that sees it true finds the steps above finished. It is also raised when
    // the save was started over or a catalogue store was missing, so it does not mean that
    // everything was found.
    isLoadPlayerDataDone = true;
}

void PlayerData::NormalLoad() {
    // LoadAllValue has already checked this, so the throw matters only to a direct call.
    if (!SaveExists()) throw save_text::SaveTextError("no save yet");
    // One object serves every key below, so the store is copied aside at most once and a single
    // decision on writing defaults holds for the whole load.
    KeyByKey keys;
    // The result is dropped; the call is there so that an unreadable marker is mended to "0".
    keys.Text(INIT, SaveMarker, "0");

    // These are the read defaults, not the starting amounts of FirstLoad: a player whose stored
    // gold is unreadable gets 0, not a new player's gold.
    Gold = keys.Int(kPlayerGold, GetGold, 0);
    Diamond = keys.Int(kPlayerDiamond, GetDiamond, 0);
    Live = keys.Int(kPlayerLive, GetLive, 0);
    // Zero is above a negative balance, so SetIntValue treats this as a raise: with Live at -3 it
    // stores 0 and adds nothing to the SPEND_LIVE counter. That matters here because IsVIP and
    // Infinite24hLive are read only further down.
    if (Live < 0) SetIntValue(kPlayerLive, 0);
    if (Diamond < 0) SetIntValue(kPlayerDiamond, 0);

    LastTimeAddLive = keys.Text(kPlayerLastTimeAddLive, GetLastTimeAddLive, "0");
    DailyGiftReceived = keys.Int(kDailyGiftReceived, GetDailyGiftReceived, 0);
    DailyGiftUnlocked = keys.Int(kDailyGiftUnlocked, GetDailyGiftUnlocked, 0);
    CheckDailyGiftTime = keys.Text(kCheckDailyGiftTime, GetCheckDailyGiftTime, "0");
    CheckDailyGift();

    ListChallenged = keys.Text(kChanllenged, GetChallenged, "");
    LogListText(kUnlockedLevel, "UnlockedLevel = ");
    UnlockedLevel = keys.Text(kUnlockedLevel, GetUnlockedLevel, "");
    LogListText(kUnlockedEventSong, "UnlockedEventSong = ");
    UnlockedEventSong = keys.Text(kUnlockedEventSong, GetUnlockedEventSong, "");
    LogListText(kUnlockedBall, "UnlockedBall = ");
    UnlockedBall = keys.Text(kUnlockedBall, GetUnlockedBall, "");
    LogListText(kUnlockedRoad, "UnlockedRoad = ");
    UnlockedRoad = keys.Text(kUnlockedRoad, GetUnlockedRoad, "");
    LogListText(kUnlockedAchievement, "UnlockedRAchievement = ");
    UnlockedAchievement = keys.Text(kUnlockedAchievement, GetUnlockedAchievement, "");
    LogListText(kReceivedAchievement, "ReceivedRAchievement = ");
    ReceivedAchievement = keys.Text(kReceivedAchievement, GetReceivedAchievement, "");

    // The default is 1, not 0, for ball and road alike, matching the ones FirstLoad selects.
    CurrBall = keys.Int(kCurrBall, GetCurrBall, 1);
    SetBallTexture(CurrBall);

    CurrRoad = keys.Int(kCurrRoad, GetCurrRoad, 1);
    IsABTest = keys.Int(kABTest, GetABTest, 0);
    IsSoundOn = keys.Int(kSoundOn, GetSoundOn, 1);
    IsMusicOn = keys.Int(kMusicOn, GetMusicOn, 1);
    IsAdsOn = keys.Int(kADSOn, GetADSOn, 1);
    LastSongId = keys.Text(kLastSongId, GetLastSongId, "");
    // The default must stay the same as the one in GetCurrentFolderPath, so that a mended value
    // and a missing one lead to the same folder.
    CurrentFolderPath =
        keys.Text(kCurrentFolderPath, GetCurrentFolderPath, engine::Application::persistentDataPath() + "/");
    Language = keys.Int(kLanguage, GetLanguage, 0);
    ListSongScore = keys.Text(kSongScore, GetSongScore, "");
    Infinite24hLive = keys.Text(kInfinite24hLive, GetInfinite24hLive, "0");
    TimeResetFreeDiamon = keys.Text(kTimeResetFreeDiamon, GetTimeResetFreeDiamon, "0");
    TimeResetFreeGold = keys.Text(kTimeResetFreeGold, GetTimeResetFreeGold, "0");
    IsAutoPlayOn = keys.Int(kAutoPlayOn, GetAutoPlayOn, 0);
    IsVIP = keys.Int(kVIP, GetVIP, 0);
    IsVibrate = keys.Int(kIsVibrate, GetVibrate, 1);

    AchievementData::Load();
    // FirstLoad sets this to true, so after a load the flag tells which of the two paths supplied
    // the data.
    GSetting::IsFirstPlay = false;
    Log("Normal Load Player Data");
}

void PlayerData::FirstLoad() {
    // Whatever the failed load had read must not leak into the fresh save (a stale VIP flag
    // or unlimited period would swallow the first lives written below).
    ResetFields();
    // The wipe and the new values share one batch, also when this is called outside LoadAllValue.
    // Written separately, a stop in between could leave an emptied store.
    PlayerPrefs::Batch batch;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(INIT, "0");

    if (GSetting::IsRelease) {
        SetIntValue(kPlayerGold, RemoteCfg::GetInt(RemoteKey::InitGold));
        SetIntValue(kPlayerDiamond, RemoteCfg::GetInt(RemoteKey::InitDiamond));
        // SetIntValue compares with the current Live, which ResetFields has just put back to its
        // initial value. A starting amount below that value would be handled as spending, not as a
        // plain write.
        SetIntValue(kPlayerLive, RemoteCfg::GetInt(RemoteKey::InitLive));
    } else {
        SetIntValue(kPlayerGold, 8999);
        SetIntValue(kPlayerDiamond, 8999);
        SetIntValue(kPlayerLive, 899);
    }
    // The lives clock starts at the present moment, while the daily gift check below starts at
    // midnight of the current day.
    SetStringValue(kPlayerLastTimeAddLive, TimeText(Now()));
    SetIntValue(kDailyGiftReceived, -1);
    SetIntValue(kDailyGiftUnlocked, 0);
    SetStringValue(kCheckDailyGiftTime, TimeText(Today()));
    Log("Release: " + Bool(GSetting::IsRelease));

    SetCurrBall(1);
    UnlockRoad(1);
    SetCurrRoad(1);
    SetABTest(false);
    SetSoundOn(true);
    SetMusicOn(true);
    SetADSOn(true);
    SetLastSongId("");
    SetCurrentFolderPath(std::nullopt);
    // The leading :: is needed: inside this class, plain Language names the field and not the
    // enum.
    SetLanguage(::Language::English);
    SetVIP(false);
    SetVibrate(true);
    PlayerPrefs::SetString(kInfinite24hLive, "0");
    PlayerPrefs::SetString(kTimeResetFreeDiamon, "0");
    PlayerPrefs::SetString(kTimeResetFreeGold, "0");
    SetAutoPlayOn(false);
    AchievementData::InitSave();

    Log("First Load Player Data");
    GSetting::IsFirstPlay = true;
    // A fresh save is already in the current form, so it is stamped with the current version and
    // needs none of the UpdateVersion steps.
    PlayerPrefs::SetInt(kPlayerDataVersion, PlayerDataVersion);
}

int PlayerData::GetVersion() {
    // A save without the key reads as version 0, for which UpdateVersion has no step.
    return PlayerPrefs::GetInt(kPlayerDataVersion, 0);
}

void PlayerData::UpdateVersion(int version) {
    // Each call performs the step for the given version only and does not write the new version
    // number. A version other than 1, 2 or 3 changes nothing, and a failure is logged but not
    // reported to the caller.
    try {
        if (version == 1) {
            // Songs were known by level number: every new value is worked out before any is written.
            std::vector<std::string> levels;
            for (const auto& element : UnlockedLevel) {
                std::string path = PathOfOldLevel(element, kUnlockedLevel);
                // Keeps the first occurrence of a path. If level 1 is song "a" and level 2 is song
                // "b", the list "a", "1", "2" becomes "a", "b", because level 1 maps to a path
                // already there.
                if (std::find(levels.begin(), levels.end(), path) == levels.end()) levels.push_back(path);
            }
            // Version 1 kept the scores under "Language".
            auto scores = ParseSongScores(PlayerPrefs::GetString(kLanguage), "old SongScore");
            // ParseSongScores puts the first field in Path, which in these old records is a level
            // number. A record "3,0.5,2,1200" thus starts with Path "3" and gets the path of the
            // level 3 song, while percent, stars and best score stay as they are.
            for (auto& score : scores) score.Path = PathOfOldLevel(score.Path, "old SongScore");

            PlayerPrefs::Batch batch;
            UnlockedLevel = levels;
            WriteUnlockedLevel();
            ListSongScore = scores;
            PlayerPrefs::SetString(kSongScore, SongScoreText(ListSongScore));
            // Must come after the old scores have been read: they sit under the very key that
            // holds the language number from here on.
            SetLanguage(::Language::English);
        } else if (version == 2) {
            // Text that is no number counts as level 0. If the catalogue has no song for the
            // level, the throw below leaves LastSongId untouched.
            int level = ParseInt(PlayerPrefs::GetString(kLastSongId)).value_or(0);
            const Song* song = SongByLevel(level);
            if (!song)
                throw save_text::SaveTextError("LastSongId: no catalogue song has level " +
                                               std::to_string(level));
            PlayerPrefs::SetString(kLastSongId, song->Path);
            LastSongId = GetLastSongId();
        } else if (version == 3) {
            LoadChallenged();
            for (auto& record : ListChallenged) record.ScoreStep = 0;
            SaveChallenged();
        }
    } catch (const std::exception& e) {
        // In steps 1 and 2 the conversion checks throw before the first write, so a save that
        // fails them keeps its old values.
        Log(e.what());
    }
}

// ---------------------------------------------------------------- generic setters

void PlayerData::SetIntValue(const std::string& key, int value) {
    // A key other than the five handled below is logged and then dropped: no field changes and
    // nothing is stored.
    Log("SetIntValue " + key + " " + std::to_string(value));
    if (key == kPlayerGold) {
        Gold = value;
        PlayerPrefs::SetInt(key, value);
    } else if (key == kPlayerDiamond) {
        Diamond = value;
        PlayerPrefs::SetInt(key, value);
    } else if (key == kDailyGiftReceived) {
        DailyGiftReceived = value;
        PlayerPrefs::SetInt(key, value);
    } else if (key == kDailyGiftUnlocked) {
        DailyGiftUnlocked = value;
        PlayerPrefs::SetInt(key, value);
    } else if (key == kPlayerLive) {
        double now = Now();
        // A raise, or an equal value, is stored whatever the VIP or unlimited state. Only a lower
        // value counts as spending and goes through the branches below.
        if (value >= Live) {
            Live = value;
            PlayerPrefs::SetInt(key, value);
        } else if (IsVIP) {
            Log("VIP");
            if (now < Infinite24hLive) Log("Infinite 24h live");
        } else if (now <= Infinite24hLive) {
            if (now < Infinite24hLive) Log("Infinite 24h live");
        } else {
            // The counter raise and the new balance land together.
            PlayerPrefs::Batch batch;
            // The difference has to be taken before Live is overwritten. Going from 10 lives to 7
            // adds 3 to the counter; after the assignment it would add 0.
            SetCounter(AchievementType::SPEND_LIVE, Counter(AchievementType::SPEND_LIVE) + (Live - value));
            Live = value;
            PlayerPrefs::SetInt(key, value);
        }
    }
    // Runs for the key alone, so the display is also refreshed when a spend was dropped and the
    // balance did not change.
    if (key == kPlayerDiamond || key == kPlayerGold || key == kPlayerLive)
        links::Call(PlayerDataHooks::slots().showCurrency, "PlayerDataHooks.showCurrency");
}

void PlayerData::SetStringValue(const std::string& key, const std::string& value) {
    // Only the two time keys have a field here; with another key the call returns without storing
    // or logging anything.
    double* field = key == kPlayerLastTimeAddLive ? &LastTimeAddLive
                    : key == kCheckDailyGiftTime  ? &CheckDailyGiftTime
                                                  : nullptr;
    if (!field) return;
    // A parse failure throws before the assignment, so field and store both keep their previous
    // time. On success the caller's text is stored as given, not formatted anew.
    try {
        *field = save_text::ParseTime(value, key);
    } catch (const save_text::SaveTextError& e) {
        Log(std::string("SetStringValue ignored: ") + e.what());
        return;
    }
    PlayerPrefs::SetString(key, value);
}

// ---------------------------------------------------------------- time base

double PlayerData::Now() {
    return engine::WallClock::LocalNow();
}

double PlayerData::Today() {
    // Times are in seconds and a day has 86400, so rounding down to whole days gives the start of
    // the day: 200000 is 2.3 days and becomes 172800.
    return std::floor(Now() / 86400.0) * 86400.0;
}

// ---------------------------------------------------------------- counters

int PlayerData::Counter(AchievementType type) {
    // Counters are kept by AchievementData, not in fields of this class, so ResetFields does not
    // touch them.
    return AchievementData::GetInt(type);
}

void PlayerData::SetCounter(AchievementType type, int value) {
    AchievementData::SetInt(type, value);
}

// ---------------------------------------------------------------- stored readers

int PlayerData::GetGold() {
    // The Get methods from here on read the store, not the fields, and change neither. They are
    // static and take no arguments because NormalLoad hands them to KeyByKey as readers, which may
    // call one twice. A missing key gives the default passed to PlayerPrefs.
    return PlayerPrefs::GetInt(kPlayerGold, 0);
}
int PlayerData::GetDiamond() {
    return PlayerPrefs::GetInt(kPlayerDiamond, 0);
}
int PlayerData::GetLive() {
    return PlayerPrefs::GetInt(kPlayerLive, 0);
}
double PlayerData::GetLastTimeAddLive() {
    return StoredTime(kPlayerLastTimeAddLive);
}
int PlayerData::GetDailyGiftReceived() {
    return PlayerPrefs::GetInt(kDailyGiftReceived, 0);
}
int PlayerData::GetDailyGiftUnlocked() {
    return PlayerPrefs::GetInt(kDailyGiftUnlocked, 0);
}
double PlayerData::GetCheckDailyGiftTime() {
    return StoredTime(kCheckDailyGiftTime);
}
std::vector<std::string> PlayerData::GetUnlockedLevel() {
    // Song paths stay text, while the ball, road and achievement lists below are parsed to
    // integers, with the key passed along to name the list in an error.
    return save_text::SplitList(PlayerPrefs::GetString(kUnlockedLevel));
}
std::vector<int> PlayerData::GetUnlockedBall() {
    return save_text::ParseIntList(PlayerPrefs::GetString(kUnlockedBall), kUnlockedBall);
}
std::vector<int> PlayerData::GetUnlockedRoad() {
    return save_text::ParseIntList(PlayerPrefs::GetString(kUnlockedRoad), kUnlockedRoad);
}
std::vector<int> PlayerData::GetUnlockedAchievement() {
    return save_text::ParseIntList(PlayerPrefs::GetString(kUnlockedAchievement), kUnlockedAchievement);
}
std::vector<int> PlayerData::GetReceivedAchievement() {
    return save_text::ParseIntList(PlayerPrefs::GetString(kReceivedAchievement), kReceivedAchievement);
}
std::vector<Song> PlayerData::GetUnlockedEventSong() {
    return ParseEventSongs(PlayerPrefs::GetString(kUnlockedEventSong));
}
std::vector<SongScore> PlayerData::GetSongScore() {
    return ParseSongScores(PlayerPrefs::GetString(kSongScore), kSongScore);
}
std::vector<Challenge> PlayerData::GetChallenged() {
    return ParseChallenged(PlayerPrefs::GetString(kChanllenged));
}
// A flag is on only when the stored number is exactly 1, so a 2 reads as off. When the key is
// missing, sound, music, ads and vibration are on, while auto play, A/B test and VIP are off.
bool PlayerData::GetSoundOn() {
    return PlayerPrefs::GetInt(kSoundOn, 1) == 1;
}
bool PlayerData::GetMusicOn() {
    return PlayerPrefs::GetInt(kMusicOn, 1) == 1;
}
bool PlayerData::GetADSOn() {
    return PlayerPrefs::GetInt(kADSOn, 1) == 1;
}
bool PlayerData::GetVibrate() {
    return PlayerPrefs::GetInt(kIsVibrate, 1) == 1;
}
bool PlayerData::GetAutoPlayOn() {
    return PlayerPrefs::GetInt(kAutoPlayOn, 0) == 1;
}
bool PlayerData::GetABTest() {
    return PlayerPrefs::GetInt(kABTest, 0) == 1;
}
bool PlayerData::GetVIP() {
    return PlayerPrefs::GetInt(kVIP, 0) == 1;
}
::Language PlayerData::GetLanguage() {
    // The range is checked before the cast, since LoadAllValue looks up the enum name of the
    // result. A stored -1 reads as English, and the store keeps its number.
    int value = PlayerPrefs::GetInt(kLanguage, 0);
    if (value < 0 || static_cast<std::size_t>(value) >= EnumCount<::Language>()) return ::Language::English;
    return static_cast<::Language>(value);
}
std::string PlayerData::GetLastSongId() {
    return PlayerPrefs::GetString(kLastSongId);
}
std::string PlayerData::GetCurrentFolderPath() {
    return PlayerPrefs::GetString(kCurrentFolderPath, engine::Application::persistentDataPath() + "/");
}
int PlayerData::GetCurrBall() {
    return PlayerPrefs::GetInt(kCurrBall, 1);
}
int PlayerData::GetCurrRoad() {
    return PlayerPrefs::GetInt(kCurrRoad, 1);
}

// ---------------------------------------------------------------- text forms

std::string PlayerData::SongScoreText(const std::vector<SongScore>& scores) {
    // The field order path, percent, stars, best score must match ParseSongScores, which reads by
    // position. It splits at commas, so a path containing one would shift the fields after it.
    std::vector<std::string> records;
    records.reserve(scores.size());
    for (const auto& s : scores)
        records.push_back(s.Path + "," + FormatFloat(s.Percent) + "," + std::to_string(s.Star) + "," +
                          std::to_string(s.BestScore));
    return save_text::JoinList(records);
}

// Name,Path,Version: the song is rebuilt from the event list by its path; the name is not read.
std::vector<Song> PlayerData::ParseEventSongs(const std::string& text) {
    std::vector<Song> songs;
    for (const auto& record : save_text::SplitList(text)) {
        auto fields = Split(record, ',');
        // One short record fails the whole list: during a load KeyByKey::Text catches the throw
        // and the player gets an empty list. Fields after the third are ignored.
        if (fields.size() < 3)
            throw save_text::SaveTextError("UnlockedEventSong: record \"" + record + "\" has too few fields");
        Song song = event_song::FromConfig(fields[1]);
        // Replaces the version that FromConfig gave the song with the one recorded in the save.
        song.Version = save_text::ParseInt(fields[2], "UnlockedEventSong version");
        songs.push_back(std::move(song));
    }
    return songs;
}

std::vector<SongScore> PlayerData::ParseSongScores(const std::string& text, const std::string& what) {
    std::vector<SongScore> scores;
    for (const auto& record : save_text::SplitList(text)) {
        auto f = Split(record, ',');
        // Extra fields are ignored, but a record with fewer than four rejects the whole text, so
        // no partial list is returned. The caller's label names the source, since UpdateVersion
        // also uses this for old scores.
        if (f.size() < 4)
            throw save_text::SaveTextError(what + ": record \"" + record + "\" has too few fields");
        scores.emplace_back(f[0], static_cast<float>(save_text::ParseNumber(f[1], what)),
                            save_text::ParseInt(f[2], what), save_text::ParseInt(f[3], what));
    }
    return scores;
}
