#pragma once
// Joins the results, revive and pause screens to the run and to the back key.

#include "services/ServiceEnums.h"

class RunScreens {
public:
    RunScreens() = delete;

    // Registers the screens' templates with the popup factory and the resources.
    static void RegisterPrefabs();
    // Called while the game scene is built: makes the results window on its own canvas and
    // fills the back key's slots that lead to these screens.
    static void Connect();
    // A video paid out for one of these screens: the screen that asked is rewarded. False
    // (logged) when that screen is gone.
    static bool Reward(VIDEOREWARD type);
};

// The game scene's one call into the screens.
inline void ConnectRunScreens() {
    RunScreens::Connect();
}
