#pragma once
// Where the game keeps its files, and process-wide facts about the running app.

#include <string>

namespace engine {

class Application {
public:
    // The player's own files: --data-dir, else the XDG data folder.
    static const std::string& persistentDataPath() { return dataPath_; }
    // The built-in assets shipped with the game.
    static const std::string& assetsPath() { return assetsPath_; }
    static const std::string& streamingAssetsPath() { return assetsPath_; }
    static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }
    static void SetAssetsPath(std::string path) { assetsPath_ = std::move(path); }
    // $XDG_DATA_HOME/beatroll, or ~/.local/share/beatroll.
    static std::string DefaultDataPath();
    // The assets folder next to the executable's source tree, or $BEATROLL_ASSETS.
    static std::string DefaultAssetsPath();

    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static const std::string& version() { return version_; }
    // The name shown to the player (window title, notification titles).
    static const std::string& productName() { return productName_; }

    // Asks the main loop to stop after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() {
        quitRequested_ = false;
        exitCode_ = 0;
    }
    // Stops the main loop after this frame and makes the run end with code (a fault found).
    static void Fail(int code) {
        exitCode_ = code;
        quitRequested_ = true;
    }
    static int exitCode() { return exitCode_; }

private:
    static inline std::string dataPath_;
    static inline std::string assetsPath_;
    static inline bool headless_ = true;
    static inline int targetFrameRate_ = 60;
    static inline std::string version_ = "1.0.0";
    static inline std::string productName_ = "BeatRoll";
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
};

// Joins two path pieces with one '/'.
std::string PathCombine(const std::string& a, const std::string& b);

}  // namespace engine
