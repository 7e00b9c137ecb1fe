#pragma once
// Joins the results, revive and pause screens to the run.

#include "services/ServiceEnums.h"

class RunScreens {
public:
    RunScreens() = delete;

    // Registers the screens' templates with the popup factory and the resources.
    static void RegisterPrefabs();
    // Called while the game scene is built: makes the results window on its own canvas.
    static void Connect();
    // A video paid out for one of these screens: the screen that asked is rewarded. False
    // (logged) when that screen is gone.
    static bool Reward(VIDEOREWARD type);
    // A video for one of these screens; without the video service it is granted at once, as
    // with ads off.
    static void ShowRewardAds(VIDEOREWARD type);
    // The results' interstitial; logged when there is no video service.
    static void RequestInterstitial();
};

// The game scene's one call into the screens.
inline void ConnectRunScreens() {
    RunScreens::Connect();
}
