#pragma once
// Process-wide blackboard of session values: the loading scene's switches, screen metrics,
// the palette, the current selection and the catalogue and sale lists. Plain fields, read
// and written directly on the main thread; never persisted.

#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/Records.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GSetting {
public:
    GSetting() = delete;

    // Sets the session defaults once at start-up. Leaves the scene switches, the selection,
    // the screen metrics and the catalogue lists as they are.
    static void Init();
    // Colour from 0..255 components.
    static engine::Color GetRGBColor(float r, float g, float b, float a);

    // Switches of the loading scene (copied in by the loading controller).
    static inline bool IsRelease = false;
    static inline bool IsAutoPlay = false;
    static inline bool IsTest = false;  // wipes every stored preference at load: never in a shipped scene
    static inline bool IsTestRemote = false;
    static inline bool IsDisableEndlessMode = false;
    static inline bool IsGodMode = false;
    static inline bool IsActiveFacebook = false;
    static inline bool IsShowTimeInRoad = false;
    static inline bool IsShowChallenge = false;
    static inline bool IsForScreenRecord = false;
    static inline bool IsActiveCameraRadius = false;
    static inline bool IsActiveCurvationRemote = false;
    static inline bool IsActiveAds = false;
    static inline bool IsActiveNoteEvent = false;
    static inline bool IsActiveVibrate = false;
    static inline int MaxThemeId = 7;
    static inline bool IsActiveTouchTip = false;
    static inline bool IsActiveLOD = false;
    static inline bool IsActiveBunnyEar = false;
    static inline bool IsActiveCgRecord = false;

    // Selection and run mode.
    static inline int StartPlayTime = 0;
    static inline bool IsFirstPlay = false;
    static inline ::GameMode GameMode = ::GameMode::NORMAL;
    static inline int SelectedId = 0;  // index of SelectedPath in ListSong: keep the two in step
    static inline std::string SelectedPath;
    static inline int DesignLevel = 0;
    static inline bool IsEndless = false;
    static inline ::LineMode LineMode = ::LineMode::THREE;
    static inline std::string MySongPath;
    static inline float SongLength = 0;

    // Screen metrics against the 1080x1920 reference, and where sliding windows start.
    static inline float ScreenWidth = 0;
    static inline float ScreenHeight = 0;
    static inline float WidthRatio = 0;
    static inline float ScreenRatio = 0;
    static inline float BackgroundBaseScale = 0;
    static inline engine::Vector3 LeftPos{-2160, 0, 0};
    static inline engine::Vector3 RightPos{2160, 0, 0};
    static inline engine::Vector3 TopPos{0, 1920, 0};
    static inline engine::Vector3 BottomPos{0, -1920, 0};

    // Palette and run look.
    static inline float RunColorTrapSpeed = 0;
    static inline std::vector<engine::Ref<FileObject>> AllFileObject;
    static inline int ColorCount = 0;
    static inline std::vector<engine::Color> Colors;
    static inline std::vector<engine::Color> ListColor;
    static inline float ReduceIntensity = 0;
    static inline float Intensity = 0;
    static inline float TrollGateTimeToChangeColor = 0;
    static inline bool IsNeedShowTreasureShop = false;
    static inline float ShadownAlpha = 0;
    static inline int DefaultBall = 0;
    static inline int DieCount = 0;

    // Song catalogue, try-play and lists.
    static inline std::string FirstSong =
        "first_light.mp3";  // the built-in tutorial song until the catalogue loads
    static inline bool IsTryPlay = false;
    static inline int TryPlayCount = 0;
    static inline std::vector<int> SpecialBalls;
    static inline std::vector<Song> ListSong;
    static inline std::vector<ShopItem> ListShopItem;
    static inline std::vector<Achievement> ListAchievement;
    static inline std::vector<Song> ListSongOnline;
    static inline std::vector<ShopItem> ListShopItemOnline;
    static inline std::vector<Achievement> ListAchievementOnline;

    // Catalogue files in the persistent folder.
    static constexpr const char* SONG_CONFIG_FILE = "songconfig.csv";
    static constexpr const char* SHOP_CONFIG_FILE = "shopconfig.csv";
    static constexpr const char* ACHI_CONFIG_FILE = "achievementconfig.csv";
    static constexpr const char* IOS_APP_ID = "";  // not used

    // Sales, challenge and music event.
    static inline std::vector<GlobalSaleItem> ListGlobalSale;
    static inline std::vector<SpecialOfferItem> ListSpecialOffer;
    static inline SaleType saleType = SaleType::GLOBAL_SALE;
    static inline std::optional<SaleItem> saleItem;
    static inline bool IsChallenge = false;
    static inline std::optional<Challenge> CurrentChallenge;
    static inline bool IsShowChallengeFirstLoginDay = false;
    static inline bool IsCanShowForceUpdate = false;
    static inline std::string SongPath;  // the song cache folder (not the configuration key)
    static inline bool isEventNote = false;
    static inline double NoteEventStartTime = 0;  // seconds since 1970
    static inline double NoteEventEndTime = 0;
    static inline std::string NoteEventUnlockSong;
    static inline std::optional<Song> EventSongUnlocking;
};
