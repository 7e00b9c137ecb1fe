#pragma once
// The table of tunable values: every RemoteKey with a typed built-in default, replaced by a
// stored preference override ("rc_" + key name) when one exists. Every subsystem reads it
// through the static getters. The remote load hook does nothing yet, so the table holds the
// defaults and the stored overrides.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Configuration keys. The numbers and names are stored (override keys, remote texts).
enum class RemoteKey {
    ConfigPath = 0,
    DataPath = 1,
    SongPath = 2,
    SongConfigPath = 3,
    NewSongConfigPath = 4,
    ShopConfigPath = 5,
    AchievementConfigPath = 6,
    ActiveJsonSongConfig = 7,
    SongConfig = 8,
    LanguagePath = 9,
    LanguageVersion = 10,
    ActiveDiamond = 11,
    ActiveMusicEvent = 12,
    MusicEventAfterUnlockedLevelCount = 13,
    NoteEventStartTime = 14,
    NoteEventEndTime = 15,
    NoteEvent = 16,
    SongEvent = 17,
    ActiveTryPlayEventSong = 18,
    ActivePopularSong = 19,
    EndlessSpeedIncrease = 20,
    ActiveEndlessMode = 21,
    FingerSensitivity = 22,
    FingerSpeed = 23,
    CameraFollowSpeed = 24,
    CameraPosX = 25,
    CameraPosY = 26,
    CameraPosZ = 27,
    CameraRotX = 28,
    CameraViewField = 29,
    LiveRecoveryMinutes = 30,
    Ad_DelayBeforeFirstFS = 31,
    Ad_DelayBetweenFS = 32,
    Ad_MaxGamesBetweenFS = 33,
    Ad_DelayBetweenRVAndFS = 34,
    OpenAllLevels = 35,
    ContinuePassByShowAds = 36,
    ShowAdsEndGame = 37,
    Continues = 38,
    MaxLive = 39,
    ContinueWaitTime = 40,
    StartShowContinueOnlyDiamond = 41,
    ActiveShowContinueOnlyAdsBeforeShowContinueOnlyDiamond = 42,
    ShowContinueWithoutDiamond = 43,
    ActiveDirectContinue = 44,
    MinTimeDirectContinue = 45,
    TimeUndeadDirectContinue = 46,
    DelayShowNothanks = 47,
    ContinueStyle = 48,
    ActiveTryPlay = 49,
    TryPlayPerAds = 50,
    DayResetFreeDiamond = 51,
    DayResetFreeGold = 52,
    DiamondDailyStart = 53,
    DiamondDailyStep = 54,
    DiamondDailyFiveStart = 55,
    DiamondDailyFiveEnd = 56,
    AdsOpenMisteryBox = 57,
    DoubleMisteryBox = 58,
    PreviewMisteryBox = 59,
    InitGold = 60,
    InitDiamond = 61,
    InitLive = 62,
    AdsDiamond = 63,
    AdsGold = 64,
    AdsLive = 65,
    MisteryRateGold = 66,
    MisteryRateDiamond = 67,
    MisteryRateLive = 68,
    MisteryRateNote = 69,
    MisteryMinGold = 70,
    MisteryMaxGold = 71,
    MisteryMinDiamond = 72,
    MisteryMaxDiamond = 73,
    MisteryMinLive = 74,
    MisteryMaxLive = 75,
    MisteryMinNote = 76,
    MisteryMaxNote = 77,
    RateAtPlayCount = 78,
    RateAtScore = 79,
    RateAtSecondScore = 80,
    NoAdsWhenEarnMisteryBox = 81,
    NoAdsWhenReviveAds = 82,
    GlobalSales = 83,
    SpecialOffers = 84,
    SaleAutoShow = 85,
    SaleAutoShowDay = 86,
    LastVersion = 87,
    ForceUpdate = 88,
    ChallengeAutoShow = 89,
    ChallengeReward1 = 90,
    ChallengeReward2 = 91,
    ChallengeReward3 = 92,
    ActiveWhiteGate = 93,
    FullScreenContinueBG = 94,
    CameraDistance = 95,
    CameraAngle = 96,
    CurvationX = 97,
    CurvationY = 98,
    CurvationZ = 99,
    ActiveTouchTip = 100,
    RenderDistance = 101,
    FogEndDistance = 102,
    IronSourceSegment = 103,
    iOSSuperpoweredDelay = 104,
    ActiveVibrateEarn = 105,
    ActiveVibrateDie = 106,
    ActiveVibrateJump = 107,
    EarnVibrateTime = 108,
    DieVibrateTime = 109,
    ActiveLongVibrate = 110,
    MaxTimeBetweenNoteToDectectLongVibrate = 111,
    MinNoteToPlayLongVibrate = 112,
    IronSourceKey = 113,
    ActiveHomeBackgroundMusic = 114,
    ActiveHotTag = 115,
    ActiveSongDifficult = 116,
    ActiveSongUnlock = 117,
    ActiveHomeMusicCD = 118,
    ActiveBall3DFake = 119,
};

template <>
struct EnumTable<RemoteKey> {
    static constexpr std::array<std::string_view, 120> names = {
        "ConfigPath",
        "DataPath",
        "SongPath",
        "SongConfigPath",
        "NewSongConfigPath",
        "ShopConfigPath",
        "AchievementConfigPath",
        "ActiveJsonSongConfig",
        "SongConfig",
        "LanguagePath",
        "LanguageVersion",
        "ActiveDiamond",
        "ActiveMusicEvent",
        "MusicEventAfterUnlockedLevelCount",
        "NoteEventStartTime",
        "NoteEventEndTime",
        "NoteEvent",
        "SongEvent",
        "ActiveTryPlayEventSong",
        "ActivePopularSong",
        "EndlessSpeedIncrease",
        "ActiveEndlessMode",
        "FingerSensitivity",
        "FingerSpeed",
        "CameraFollowSpeed",
        "CameraPosX",
        "CameraPosY",
        "CameraPosZ",
        "CameraRotX",
        "CameraViewField",
        "LiveRecoveryMinutes",
        "Ad_DelayBeforeFirstFS",
        "Ad_DelayBetweenFS",
        "Ad_MaxGamesBetweenFS",
        "Ad_DelayBetweenRVAndFS",
        "OpenAllLevels",
        "ContinuePassByShowAds",
        "ShowAdsEndGame",
        "Continues",
        "MaxLive",
        "ContinueWaitTime",
        "StartShowContinueOnlyDiamond",
        "ActiveShowContinueOnlyAdsBeforeShowContinueOnlyDiamond",
        "ShowContinueWithoutDiamond",
        "ActiveDirectContinue",
        "MinTimeDirectContinue",
        "TimeUndeadDirectContinue",
        "DelayShowNothanks",
        "ContinueStyle",
        "ActiveTryPlay",
        "TryPlayPerAds",
        "DayResetFreeDiamond",
        "DayResetFreeGold",
        "DiamondDailyStart",
        "DiamondDailyStep",
        "DiamondDailyFiveStart",
        "DiamondDailyFiveEnd",
        "AdsOpenMisteryBox",
        "DoubleMisteryBox",
        "PreviewMisteryBox",
        "InitGold",
        "InitDiamond",
        "InitLive",
        "AdsDiamond",
        "AdsGold",
        "AdsLive",
        "MisteryRateGold",
        "MisteryRateDiamond",
        "MisteryRateLive",
        "MisteryRateNote",
        "MisteryMinGold",
        "MisteryMaxGold",
        "MisteryMinDiamond",
        "MisteryMaxDiamond",
        "MisteryMinLive",
        "MisteryMaxLive",
        "MisteryMinNote",
        "MisteryMaxNote",
        "RateAtPlayCount",
        "RateAtScore",
        "RateAtSecondScore",
        "NoAdsWhenEarnMisteryBox",
        "NoAdsWhenReviveAds",
        "GlobalSales",
        "SpecialOffers",
        "SaleAutoShow",
        "SaleAutoShowDay",
        "LastVersion",
        "ForceUpdate",
        "ChallengeAutoShow",
        "ChallengeReward1",
        "ChallengeReward2",
        "ChallengeReward3",
        "ActiveWhiteGate",
        "FullScreenContinueBG",
        "CameraDistance",
        "CameraAngle",
        "CurvationX",
        "CurvationY",
        "CurvationZ",
        "ActiveTouchTip",
        "RenderDistance",
        "FogEndDistance",
        "IronSourceSegment",
        "iOSSuperpoweredDelay",
        "ActiveVibrateEarn",
        "ActiveVibrateDie",
        "ActiveVibrateJump",
        "EarnVibrateTime",
        "DieVibrateTime",
        "ActiveLongVibrate",
        "MaxTimeBetweenNoteToDectectLongVibrate",
        "MinNoteToPlayLongVibrate",
        "IronSourceKey",
        "ActiveHomeBackgroundMusic",
        "ActiveHotTag",
        "ActiveSongDifficult",
        "ActiveSongUnlock",
        "ActiveHomeMusicCD",
        "ActiveBall3DFake",
    };
};

// A value of the table; its type is fixed per key by the key's default.
using RemoteValue = std::variant<int, float, std::string>;

class RemoteCfg : public engine::Component {
public:
    // Settings on the scene object; set them before Awake (a scene builder does).
    std::string Server;        // base address of the content and service server, no trailing '/'
    int VersionCode = 0;       // the app's own version code
    std::string adNetworkKey;  // the ad network's app key; never committed, empty unless set

    static inline const std::string DataVersion_Local = "1.0.0";
    static inline const std::string LanguageVersion_Local = "1.0.0";
    static inline const int ThemePrice = 100;
    // Remote values have arrived; set only by EndLoad.
    static inline bool loaded = false;
    static inline engine::Ref<RemoteCfg> instance;

    std::map<RemoteKey, RemoteValue> RemoteDict;
    const std::string prefix = "rc_";
    bool isSavePref = false;  // store every value as an override on the next frame
    bool isEndLoad = false;   // run EndLoad on the next frame

    // Typed reads. GetInt and GetFloat of a key of another type throw std::logic_error: the
    // types are fixed per key, so that is a coding error. Before any table object exists the
    // built-in defaults (empty base address) answer, and that is logged once.
    static int GetInt(RemoteKey key);
    static bool GetBool(RemoteKey key);  // true exactly when the int value is 1
    static float GetFloat(RemoteKey key);
    static std::optional<std::string> GetString(RemoteKey key);  // nothing for a key that is not text
    // The text parsed as JSON (comments allowed, nesting at most kMaxJsonDepth deep); null
    // for a key that is not text or a text that does not parse (logged).
    static nlohmann::json GetJson(RemoteKey key);
    // The text at key of a JSON object; empty for anything else.
    static std::string StringField(const nlohmann::json& object, const char* key);
    static constexpr int kMaxJsonDepth = 64;

    // Splits a text value on separator and parses each piece; nothing (logged "ex: ...")
    // when a piece does not parse or the key is not text. An empty text is an empty list.
    static std::optional<std::vector<int>> GetIntArray(RemoteKey key, char separator);
    static std::optional<std::vector<float>> GetFloatArray(RemoteKey key, char separator);

    // The remote load hook; there is no remote service, so it does nothing.
    void LoadRemoteConfig() {}
    void MergeAllKeys() {}
    // Sets the key named pre + name for each entry, converted to the key's type. An unknown
    // name or a value that does not convert is logged ("Invalid key: ...") and skipped.
    void MergePreKeys(const std::map<std::string, std::string>& values, const std::string& pre);
    // Marks the table loaded and runs the configuration hook (Configuration::GameLoaded).
    void EndLoad();

    // Makes the table object in the scene being built, with the running engine's --server
    // base address (empty without an engine).
    static RemoteCfg& Create();

    // The built-in defaults for a base address; reads the text assets.
    static std::map<RemoteKey, RemoteValue> BuildDefaults(const std::string& server,
                                                          const std::string& adNetworkKey);

protected:
    // First copy: becomes the instance, survives scene loads and builds the table.
    // A later copy destroys its own object.
    void Awake() override;
    // Handles the isSavePref and isEndLoad requests.
    void Update() override;

private:
    void LoadOverrides();
    void SaveOverrides();
    static const std::map<RemoteKey, RemoteValue>& Table();
    static const RemoteValue& Value(RemoteKey key);
};
