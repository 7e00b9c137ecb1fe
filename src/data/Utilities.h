#pragma once
// Device facts the game asks about.

class Utilities {
public:
    // True when the device reaches the network, by carrier data or by local network.
    static bool IsInternetAvailable();
};
