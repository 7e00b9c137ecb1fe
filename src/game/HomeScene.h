#pragma once
// The home scene "1.Home" built in code: backdrop, the three panels (home with the song
// list, shop, settings) behind the tab bar, under the interface service's header.

class HomeScene {
public:
    static constexpr const char* kName = "1.Home";
    // Registers the scene, the settings popups and the home's links to the other services.
    static void Register();
    // Builds the scene's objects (the scene builder).
    static void Build();
    // Fills the interface service's and the save's slots that the home screen answers.
    static void ConnectServices();
};
