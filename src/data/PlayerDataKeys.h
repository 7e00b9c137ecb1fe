/*
 * Gives the save's readers and setters one shared spelling for each preference key. A stored value
 * is found by this exact text, so changing a string makes existing saves read as if that value had
 * never been written. The constant names can change freely, the strings cannot.
 */
#pragma once
// The preference keys of the player's save, spelled as stored (some differ from their fields).

namespace player_data_keys {

inline constexpr const char* kPlayerGold = "PlayerGold";
inline constexpr const char* kPlayerDiamond = "PlayerDiamond";
inline constexpr const char* kPlayerLive = "PlayerLive";
// Time stamps are stored as number text and not as integers, so they go through SetStringValue or
// PlayerPrefs::SetString.
inline constexpr const char* kPlayerLastTimeAddLive = "PlayerLastTimeAddLive";
inline constexpr const char* kDailyGiftReceived = "DailyGiftReceived";
inline constexpr const char* kDailyGiftUnlocked = "DailyGiftUnlocked";
inline constexpr const char* kCheckDailyGiftTime = "CheckDailyGiftTime";
inline constexpr const char* kUnlockedLevel = "UnlockedLevel";
inline constexpr const char* kUnlockedEventSong = "UnlockedEventSong";
inline constexpr const char* kUnlockedBall = "UnlockedBall";
inline constexpr const char* kUnlockedRoad = "UnlockedRoad";
inline constexpr const char* kUnlockedAchievement = "UnlockedAchievement";
inline constexpr const char* kReceivedAchievement = "ReceivedAchievement";
inline constexpr const char* kSongScore = "SongScore";
inline constexpr const char* kSoundOn = "SoundOn";
inline constexpr const char* kMusicOn = "MusicOn";
inline constexpr const char* kADSOn = "ADSOn";
inline constexpr const char* kIsVibrate = "IsVibrate";
inline constexpr const char* kAutoPlayOn = "AutoPlayOn";
inline constexpr const char* kABTest = "ABTest";
inline constexpr const char* kVIP = "VIP";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kInfinite24hLive = "Infinite24hLive";
inline constexpr const char* kTimeResetFreeDiamon = "TimeResetFreeDiamon";
inline constexpr const char* kTimeResetFreeGold = "TimeResetFreeGold";
// Holds a midnight, while kFirstTimeLoginDay below holds the exact moment of the login.
inline constexpr const char* kLastLoginDay = "LastLoginDay";
inline constexpr const char* kFirstTimeLoginDay = "FirstTimeLoginDay";
inline constexpr const char* kLastSongId = "LastSongId";
inline constexpr const char* kCurrentFolderPath = "CurrentFolderPath";
inline constexpr const char* kCurrBall = "CurrBall";
inline constexpr const char* kCurrRoad = "CurrRoad";
// Holds the whole list of challenge records as one text, rewritten in full by SaveChallenged.
inline constexpr const char* kChanllenged = "Chanllenged";
// Saved along with the records, whose own round numbers are compared with it.
inline constexpr const char* kChallegeRound = "ChallegeRound";
inline constexpr const char* kCurrChallenge = "CurrChallenge";
inline constexpr const char* kPlayerDataVersion = "PlayerDataVersion";

}  // namespace player_data_keys
