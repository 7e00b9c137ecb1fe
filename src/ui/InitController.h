#pragma once
// The loading scene's controller: copies the scene switches into GSetting, measures the screen,
// makes the song folder, waits up to 10 s for the configuration table, has the save and the
// catalogues loaded, does the once-a-day and once-per-launch bookkeeping, blinks the logo and
// leaves for "1.Home" (or, on a fresh save, the tutorial run in "2.Game").

#include <functional>
#include <string>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InitController : public engine::Component {
public:
    static engine::Ref<InitController> Instance;

    // Scene switches, set by the scene builder before Awake.
    bool isRelease = true;
    bool isDisableEndlessMode = false;
    bool isActiveFacebook = false;
    bool isActiveAds = true;
    bool isActiveNoteEvent = false;
    bool isActiveLOD = false;
    int maxThemeId = 7;
    bool isTest = false;
    bool isTestRemote = false;
    bool isActiveTouchTip = false;
    bool isActiveCurvationRemote = false;
    bool isGodMode = false;
    bool isShowTimeInRoad = false;
    bool isForScreenRecord = false;
    bool isActiveCameraRadius = false;
    bool isActiveBunnyEar = false;
    bool isActiveCgRecord = false;

    bool loadedSongData = false;
    bool loadedShopData = false;
    bool loadedAchievementData = false;

    // The loading pictures: shown or hidden through these (the interface binds them).
    std::function<void()> showLoadingBackground;
    std::function<void(bool shown)> setLogoShown;

    bool isCheckRemoteConfig = false;
    float timerToSkip = 0;

    // Screen metrics against the 1080x1920 reference (also used by tests).
    static void ComputeScreenMetrics(int width, int height);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine AnimationLoading();
    void Bookkeeping();
    void MakeSongFolder();
    // The full-disk notice, at most once a launch.
    void ShowDiskFull();

    bool bookkeepingDone_ = false;
    bool diskFullShown_ = false;
};
