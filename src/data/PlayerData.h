#pragma once
// Everything the player owns or has chosen, each field mapped to one key of the preference
// store and written through by its setter (there is no separate save step). LoadAllValue reads
// the whole record once per launch; a missing save clears the whole store and writes a fresh
// one, while a value that cannot be read takes its key's default after the store has been
// copied aside, and every readable value is kept.
//
// Time stamps are local-clock seconds since 1970-01-01 00:00: the device's local clock reading
// counted as if it were universal time, so a midnight is a whole multiple of 86400.
//
// The behaviour is split by concern: PlayerData.cpp (load, fresh save, upgrades, generic
// setters), PlayerDataLives.cpp, PlayerDataUnlocks.cpp, PlayerDataChallenge.cpp,
// PlayerDataSales.cpp.

#include <optional>
#include <string>
#include <vector>

#include "data/Challenge.h"
#include "data/Enums.h"
#include "data/PlayerDataText.h"
#include "data/Song.h"
#include "data/SongScore.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerData : public engine::Component {
public:
    using DateTime = save_text::DateTime;

    // The first copy created; a later copy does not replace it.
    static inline engine::Ref<PlayerData> Instance;

    static constexpr const char* INIT = "OKIE";  // the marker key of a written save
    static constexpr int PlayerDataVersion = 3;
    // The first challenge ever picked; a song of the built-in catalogue with challenge settings.
    static constexpr const char* FirstChallengeSong = "first_light.mp3";

    int Gold = 0;
    int Diamond = 0;
    int Live = 0;
    double LastTimeAddLive = 0;              // start of the current refill interval
    int DailyGiftReceived = -1;              // last claimed day of the streak (-1: none)
    int DailyGiftUnlocked = 0;               // last unlocked day of the streak
    double CheckDailyGiftTime = 0;           // midnight of the day the streak was last checked
    std::vector<std::string> UnlockedLevel;  // song paths
    std::vector<Song> UnlockedEventSong;
    std::vector<int> UnlockedBall;
    std::vector<int> UnlockedRoad;
    std::vector<int> UnlockedAchievement;
    std::vector<int> ReceivedAchievement;
    std::vector<SongScore> ListSongScore;
    bool IsSoundOn = true;
    bool IsMusicOn = true;
    bool IsAdsOn = false;
    ::Language Language = ::Language::English;
    double Infinite24hLive = 0;  // end of the unlimited-lives period
    bool IsAutoPlayOn = false;
    bool IsABTest = false;
    std::string LastSongId;
    std::string CurrentFolderPath;
    double TimeResetFreeDiamon = 0;
    double TimeResetFreeGold = 0;
    int CurrBall = 0;
    int CurrRoad = 0;
    bool IsVIP = false;
    double FirstLoginTimeInDay = 0;
    bool IsVibrate = true;
    std::vector<Challenge> ListChallenged;
    int ChallengeRound = 0;
    std::string CurrChallenge;

    bool isStartCountDown = false;  // the once-a-second lives tick runs
    float liveTimer = 0;
    std::string liveCountDownStr = "00:00";
    bool isLoadPlayerDataDone = false;

    // ---- load, fresh save, upgrades (PlayerData.cpp)
    // The start-up load: the save (or a fresh one), then the language table, reminders,
    // catalogues, event and challenge state, sounds, lives refilled while away and sales.
    void LoadAllValue();
    // Reads the record from the store, mending each unreadable value (logged by key) to its
    // default; throws (save_text::SaveTextError) only when there is no save.
    void NormalLoad();
    // Clears the whole store and writes a fresh save at the current data version.
    void FirstLoad();
    static int GetVersion();
    // One upgrade step (1, 2 or 3); an error is logged and ends that step only.
    void UpdateVersion(int version);
    // The balance setter for "PlayerGold", "PlayerDiamond", "PlayerLive", "DailyGiftReceived"
    // and "DailyGiftUnlocked"; any other key stores nothing. A lives spend is not stored while
    // VIP or unlimited. Refreshes the header for the three balances.
    void SetIntValue(const std::string& key, int value);
    // The setter of the time keys "PlayerLastTimeAddLive" and "CheckDailyGiftTime".
    void SetStringValue(const std::string& key, const std::string& value);

    // ---- time base
    static double DTimeToUTime(DateTime d) { return save_text::ToSeconds(d); }
    static DateTime UTimeToDTime(double seconds) { return save_text::FromSeconds(seconds); }
    static double Now();    // the local clock now
    static double Today();  // today's local midnight

    // ---- lives, VIP, daily gift, login day, free items (PlayerDataLives.cpp)
    // Refills the whole intervals passed since LastTimeAddLive, up to MaxLive.
    void AddLiveByTime();
    std::string GetAddLiveByTimeString() const;  // "MM:SS" to the next refilled life
    static std::string TimeToString(int delta);  // "HH:MM:SS"
    static double GetInfinite24hLive();
    void SetInfinite24hLive();
    bool isInfiniteLive() const;
    void SetVIP(bool value);
    static bool GetVIP();
    void CheckDailyGift();
    static void SetLastLoginDay();
    static double GetLastLoginDay();
    void SetFirstLoginTimeInDay();
    static double GetFirstLoginTimeInDay();
    void SetTimeResetFreeDiamon();
    void SetTimeResetFreeGold();
    static double GetTimeResetFreeDiamon();
    static double GetTimeResetFreeGold();

    // ---- unlocks, scores, event songs, selections, switches (PlayerDataUnlocks.cpp)
    // Unlocks by song path; a path that is not a plain file name is refused (logged).
    void UnlockLevel(const std::string& level);
    bool IsUnlockedLevel(const std::string& level) const;
    void UnlockBall(int id);
    void UnlockRoad(int id);
    void UnlockAchievement(int id);
    void ReceiveAchievement(int id);
    // Stores the values as given; returns the record's index, or -1 for a refused path.
    int SetSongScore(const std::string& level, float percent, int star, int bestScore);
    int GetSongStar(const std::string& level) const;
    int GetSongBestScore(const std::string& level) const;
    float GetSongPercent(const std::string& level) const;
    void UnlockEventSong(const std::string& name, const std::string& path);
    bool HasWonEventSong(const std::string& path) const;
    void WriteEventSong();
    void SetCurrBall(int value);
    void SetCurrRoad(int value);
    // Loads the textures and sprites of ball id value into PrefabSupport.
    static void SetBallTexture(int value);
    void SetLastSongId(const std::string& id);
    void SetCurrentFolderPath(const std::optional<std::string>& path);
    void SetLanguage(::Language lang);
    void SetSoundOn(bool value);
    void SetMusicOn(bool value);
    void SetADSOn(bool value);
    void SetVibrate(bool value);
    void SetAutoPlayOn(bool value);
    void SetABTest(bool value);
    void LoadSoundConfig();

    // ---- challenge bookkeeping (PlayerDataChallenge.cpp)
    void LoadChallenged();
    void LoadChallenge();
    void SaveChallenged();
    // Picks the day's challenge song.
    void CalculateChallenge();
    std::vector<Song> GetListAvaiable(const std::vector<Song>& songs) const;
    void HandleChallenge(const std::vector<Song>& available);
    std::optional<Challenge> GetCurrChallenge() const;
    // The eligible songs of GSetting.ListSong: challenge settings set, and unlocked or ADS-priced.
    std::vector<Song> EligibleChallengeSongs() const;
    // truncate(r / 100) for r drawn uniformly in [0, count * 100 - 1].
    static int PickIndex(int count);

    // ---- sales, special offers and the music event (PlayerDataSales.cpp)
    // Appends the configuration's sale and special-offer lists to GSetting's; logs an error.
    void LoadSales();
    void LoadNoteEvent();
    std::string GetSaleTimeString(bool isSalePopup) const;

    // ---- stored readers: the key's value with its read default; throw when unreadable
    static int GetGold();
    static int GetDiamond();
    static int GetLive();
    static double GetLastTimeAddLive();
    static int GetDailyGiftReceived();
    static int GetDailyGiftUnlocked();
    static double GetCheckDailyGiftTime();
    static std::vector<std::string> GetUnlockedLevel();
    static std::vector<Song> GetUnlockedEventSong();
    static std::vector<int> GetUnlockedBall();
    static std::vector<int> GetUnlockedRoad();
    static std::vector<int> GetUnlockedAchievement();
    static std::vector<int> GetReceivedAchievement();
    static std::vector<SongScore> GetSongScore();
    static std::vector<Challenge> GetChallenged();
    static bool GetSoundOn();
    static bool GetMusicOn();
    // The switches as the players read them before every sound: on while there is no save.
    static bool SoundSwitch() { return !Instance || Instance->IsSoundOn; }
    static bool MusicSwitch() { return !Instance || Instance->IsMusicOn; }
    static bool GetADSOn();
    static bool GetVibrate();
    static bool GetAutoPlayOn();
    static bool GetABTest();
    static ::Language GetLanguage();
    static std::string GetLastSongId();
    static std::string GetCurrentFolderPath();
    static int GetCurrBall();
    static int GetCurrRoad();

    // The stored text forms.
    static std::string SongScoreText(const std::vector<SongScore>& scores);
    static std::vector<SongScore> ParseSongScores(const std::string& text, const std::string& what);
    static std::vector<Song> ParseEventSongs(const std::string& text);
    static std::string ChallengedText(const std::vector<Challenge>& records);
    static std::vector<Challenge> ParseChallenged(const std::string& text);

protected:
    // When created: becomes Instance unless one is alive, and connects the catalogue and
    // counter stores to the save.
    void Awake() override;
    // First frame: wipes the whole store when the scene's test switch is set.
    void Start() override;
    // The lives tick, while isStartCountDown is set.
    void Update() override;

private:
    // Back to the values before any load, so nothing stale outlives a fresh save.
    void ResetFields();
    void LivesTick(float frameSeconds);
    void WriteUnlockedLevel() const;
    static std::string TimeText(double stamp) { return save_text::NumberText(stamp); }
    static int Counter(AchievementType type);
    static void SetCounter(AchievementType type, int value);
};
