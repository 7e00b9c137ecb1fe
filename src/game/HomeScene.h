#pragma once
// The home scene "1.Home" built in code: backdrop, the three panels (home with the song
// list, shop, settings) behind the tab bar, under the interface service's header.

class HomeScene {
public:
    static constexpr const char* kName = "1.Home";
    // Registers the scene and the settings popups.
    static void Register();
    // Builds the scene's objects (the scene builder).
    static void Build();
};
