/*
 * Drives the loading scene as a chain of stages. Awake fills GSetting and starts the wait for the
 * configuration table, and Update polls that wait and then the three loaded flags, which other
 * code sets. Once the flags are up, Bookkeeping runs a single time and starts the AnimationLoading
 * coroutine, which ends by leaving the scene. Both ways out of the wait call LoadAllValue, so the
 * save is loaded whether or not the table came.
 */
#include "ui/InitController.h"

#include <cmath>
#include <filesystem>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/GameTime.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "songs/FileDownloader.h"
#include "songs/SoundManager.h"
#include "ui/UISupport.h"

engine::Ref<InitController> InitController::Instance;

namespace {
std::string BoolText(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// Scales the screen to a fixed height of 1920 and derives the width from that. For 1080x2340 the
// width is 1080 / 2340 * 1920 = 886.15, cut to 886, so WidthRatio is about 0.82 and ScreenRatio
// about 2.17. Both arguments are used as divisors and must not be zero.
void InitController::ComputeScreenMetrics(int width, int height) {
    GSetting::ScreenHeight = 1920;
    GSetting::ScreenWidth = std::trunc(static_cast<float>(width) / static_cast<float>(height) * 1920.0f);
    engine::Log("ScreenWidth: " + std::to_string(GSetting::ScreenWidth));
    GSetting::WidthRatio = GSetting::ScreenWidth / 1080.0f;
    engine::Log("WidthRatio: " + std::to_string(GSetting::WidthRatio));
    GSetting::ScreenRatio = static_cast<float>(height) / static_cast<float>(width);
    engine::Log("Screen Ratio: " + std::to_string(GSetting::ScreenRatio));
}

void InitController::Awake() {
    // The first controller keeps the static reference. A later one leaves it alone but still
    // writes its own switches into GSetting below.
    if (!Instance) Instance = engine::Ref<InitController>(this);
    GSetting::IsRelease = isRelease;
    GSetting::IsTest = isTest;
    GSetting::IsTestRemote = isTestRemote;
    GSetting::IsDisableEndlessMode = isDisableEndlessMode;
    GSetting::IsGodMode = isGodMode;
    GSetting::IsActiveFacebook = isActiveFacebook;
    GSetting::IsShowTimeInRoad = isShowTimeInRoad;
    GSetting::IsForScreenRecord = isForScreenRecord;
    GSetting::IsActiveCameraRadius = isActiveCameraRadius;
    GSetting::IsActiveCurvationRemote = isActiveCurvationRemote;
    GSetting::IsActiveAds = isActiveAds;
    GSetting::IsActiveNoteEvent = isActiveNoteEvent;
    GSetting::MaxThemeId = maxThemeId;
    GSetting::IsActiveTouchTip = isActiveTouchTip;
    GSetting::IsActiveLOD = isActiveLOD;
    GSetting::IsActiveBunnyEar = isActiveBunnyEar;
    GSetting::IsActiveCgRecord = isActiveCgRecord;
    GSetting::Init();
    ComputeScreenMetrics(engine::Screen::width(), engine::Screen::height());
    GSetting::LeftPos = {-2160, 0, 0};
    GSetting::RightPos = {2160, 0, 0};
    GSetting::TopPos = {0, 1920, 0};
    GSetting::BottomPos = {0, -1920, 0};
    engine::Log(engine::Application::persistentDataPath());
    if (showLoadingBackground) showLoadingBackground();
    if (setLogoShown) setLogoShown(false);
    MakeSongFolder();
    // Arms the wait that Update polls. The timer starts from zero here, so the ten seconds are
    // counted from the first Update after this.
    timerToSkip = 0;
    isCheckRemoteConfig = true;
    if (AdsManager::instance) AdsManager::instance->Init();
}

// Sets SongPath before any return, so the path is known even when the folder can't be made. The
// filesystem calls take an error code and report through it instead of throwing.
void InitController::MakeSongFolder() {
    GSetting::SongPath = engine::PathCombine(engine::Application::persistentDataPath(), "Songs");
    std::error_code ec;
    if (std::filesystem::is_directory(GSetting::SongPath, ec)) return;
    // Replaces whatever the directory test left in ec, so the checks below judge the creation and
    // not the earlier lookup of a missing path.
    std::filesystem::create_directories(GSetting::SongPath, ec);
    // A file of that name makes the call fail without a reason.
    if (!ec && !std::filesystem::is_directory(GSetting::SongPath, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return;
    engine::Log(ec.message());
    // The notice only informs: start-up goes on, and later downloads report their own failure.
    if (ec == std::errc::no_space_on_device || ec.message().find("Disk full") != std::string::npos)
        ShowDiskFull();
}

// Two places can ask for this notice, the song folder and the bookkeeping. The flag lets the first
// call through and turns later ones into no-ops.
void InitController::ShowDiskFull() {
    if (diskFullShown_) return;
    diskFullShown_ = true;
    // Before the save loads no language table is built yet: the stored (or default) one is.
    if (LocalizationManager::instance && !LocalizationManager::instance->localizedText)
        LocalizationManager::GetDictionary(FileDownloader::LoadLanguageData(),
                                           std::string(EnumName(PlayerData::GetLanguage())));
    if (UISupport::Instance)
        UISupport::Instance->ShowNoticeMessage(LocalizationManager::GetString("DISK_FULL"));
}

void InitController::Start() {
    GameTime::StartTimer();
}

// While the wait is on, the early returns keep the bookkeeping back. The frame that finds the
// table loaded falls through and may do the bookkeeping at once; the frame that times out returns
// and leaves it to a later one.
void InitController::Update() {
    if (isCheckRemoteConfig) {
        timerToSkip += engine::Time::deltaTime();
        // The timeout is tested before the loaded flag. A table that is ready in the very frame
        // that reaches ten seconds is therefore not applied here, and the values Awake copied from
        // the scene switches stay in force.
        if (timerToSkip >= 10.0f) {
            engine::Log("Skip Load Remote Config!");
            isCheckRemoteConfig = false;
            if (PlayerData::Instance) PlayerData::Instance->LoadAllValue();
            return;
        }
        if (!RemoteCfg::loaded) return;
        engine::Log("RemoteCfg.loaded");
        isCheckRemoteConfig = false;
        // The remote key says that the mode is active while the setting says that it is disabled,
        // hence the negation: a remote true gives false here. Both remote values are in GSetting
        // before the save is loaded.
        GSetting::IsDisableEndlessMode = !RemoteCfg::GetBool(RemoteKey::ActiveEndlessMode);
        engine::Log("IsDisableEndlessMode: " + BoolText(GSetting::IsDisableEndlessMode));
        GSetting::IsActiveNoteEvent = RemoteCfg::GetBool(RemoteKey::ActiveMusicEvent);
        if (PlayerData::Instance) PlayerData::Instance->LoadAllValue();
        if (UISupport::Instance) UISupport::Instance->ReloadHeader();
    }
    // Once per launch, even if a store reports loaded again while this scene still lives.
    if (!bookkeepingDone_ && loadedSongData && loadedShopData && loadedAchievementData) Bookkeeping();
}

// Handles the change of day, brings an older save up to version 3 and starts the closing
// animation. The done flag is set first, so Update can't enter a second time.
void InitController::Bookkeeping() {
    bookkeepingDone_ = true;
    engine::Log("Load Login Day");
    PlayerData* data = PlayerData::Instance.get();
    if (data) {
        double today = PlayerData::Today();
        // The comparison is strict. A second launch on the same day, or one after the clock was
        // set back, takes the other branch, which reads the stored first login time and leaves the
        // daily counters alone.
        if (today > PlayerData::GetLastLoginDay()) {
            AchievementData::Raise(AchievementType::LOGIN_DAY);
            AchievementData::SetInt(AchievementType::LOAD_HOME_IN_DAY, 0);
            PlayerData::SetLastLoginDay();
            data->SetFirstLoginTimeInDay();
            data->CalculateChallenge();
            GSetting::IsShowChallengeFirstLoginDay = true;
        } else {
            data->FirstLoginTimeInDay = PlayerData::GetFirstLoginTimeInDay();
        }
        int version = PlayerData::GetVersion();
        if (version <= 2) {
            // Upgrades run one version at a time and in rising order: a save at version 1 gets
            // UpdateVersion(2), then UpdateVersion(3). The new number is written after the loop,
            // once the steps have run.
            for (int v = version + 1; v <= 3; ++v) data->UpdateVersion(v);
            engine::PlayerPrefs::SetInt("PlayerDataVersion", 3);
        }
    }
    // A save that could only be read plays on from memory until the disk has room again.
    if (!engine::PlayerPrefs::waitingPath().empty()) ShowDiskFull();
    // Lowered before the online configuration file is asked for. If the flag goes up again,
    // bookkeepingDone_ still keeps this method from repeating.
    loadedSongData = false;
    if (FileDownloader::Instance) FileDownloader::Instance->GetOnlineConfigFile();
    StartCoroutine(AnimationLoading());
}

// Takes about 3.8 seconds: 2 before the sound, four blinks of 0.2 and 1 with the logo standing.
// The logo goes on, off, on, off and then stays on. The callbacks are tested before use because
// the interface may not have bound them.
engine::Routine InitController::AnimationLoading() {
    co_await engine::WaitForSeconds(2);
    SoundManager::Play(SoundKey::LOADING);
    for (bool shown : {true, false, true, false}) {
        if (setLogoShown) setLogoShown(shown);
        co_await engine::WaitForSeconds(0.2f);
    }
    if (setLogoShown) setLogoShown(true);
    co_await engine::WaitForSeconds(1.0f);

    if (!GSetting::IsFirstPlay) {
        engine::World::Current().LoadScene("1.Home");
        co_return;
    }
    // The remaining lines run on a first play. The opening song is unlocked and selected before
    // the game scene is loaded.
    if (!GSetting::ListSong.empty() && !GSetting::FirstSong.empty() && PlayerData::Instance)
        PlayerData::Instance->UnlockLevel(GSetting::FirstSong);
    GSetting::GameMode = GameMode::NORMAL;
    GSetting::LineMode = LineMode::THREE;
    // Looks up the position of the first song by its path. If no entry matches, the selected id
    // and path keep the values they had.
    for (size_t i = 0; i < GSetting::ListSong.size(); ++i) {
        if (GSetting::ListSong[i].Path == GSetting::FirstSong) {
            GSetting::SelectedId = static_cast<int>(i);
            GSetting::SelectedPath = GSetting::ListSong[i].Path;
            break;
        }
    }
    engine::Log("SelectedId " + std::to_string(GSetting::SelectedId));
    AchievementData::Raise(AchievementType::SONG_START);
    // Without the interface service there is no curtain: straight to the scene.
    if (UISupport::Instance)
        UISupport::Instance->LoadLevel("2.Game");
    else
        engine::World::Current().LoadScene("2.Game");
}
