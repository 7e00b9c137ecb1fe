#pragma once
// Folder helpers for the device file browser.

#include <string>
#include <vector>

class Ultilities {
public:
    // The device's external-storage roots. A desktop has none.
    static std::vector<std::string> GetAndroidExternalStoragePath();
    // Full path of the folder's parent; empty at a root (and, logged, for an empty path).
    static std::string GetParentFolder(const std::string& folder);
    // True when the folder exists and its sub-folders can be listed; any failure gives false.
    static bool CanReadDirectory(const std::string& path);
};
