#pragma once
// Device facts the game asks about.

#include <string>

class Utilities {
public:
    // True when the device reaches the network, by carrier data or by local network.
    static bool IsInternetAvailable();
    // The app's own writable folder, ending in '/'.
    static std::string GetPersistentPath();
    // Base address of the files packaged with the app.
    static std::string GetStreamingPath();
    // A folder address from the device picker has its blanks as "%20".
    static std::string DecodeBlanks(std::string path);
};
