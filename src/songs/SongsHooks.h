#pragma once
// Where the songs services reach the subsystems that are built around them (the save, the
// scene-change service, the run director, the home screen, analytics). Each slot is filled by
// its owner when it starts; an empty slot falls back to the behaviour noted beside it, so the
// songs services work on their own (tests, headless runs before those screens exist).

#include <functional>
#include <string>
#include <vector>

#include "content/NoteData.h"

class SongsHooks {
public:
    // The save's switches (true when empty).
    std::function<bool()> isMusicOn;
    std::function<bool()> isSoundOn;

    // The scene-change service: the selected song's files are cached (logged when empty).
    std::function<void()> loadResourceDone;
    // A notice with an already localized text (logged when empty).
    std::function<void(const std::string& text)> showNotice;
    // Analytics of a download that gave up (logged when empty).
    std::function<void(const std::string& path, const std::string& error, int attempts)> downloadFailed;

    // The run director's hand-over of the three charts (easy, normal, advanced); a throw
    // from it counts as a failed load (logged when empty).
    using Chart = std::vector<Qorvane::Data::NoteData>;
    std::function<void(const Chart&, const Chart&, const Chart&)> prepareGamePlay;
    // The home screen: reload its song list when it is showing (nothing when empty).
    std::function<void()> reloadHomeSongs;

    // The save's balls, for the shop refresh (nothing when empty).
    std::function<void(int ball)> unlockBall;
    std::function<void(int ball)> setCurrBall;

    static SongsHooks& slots();

    // Helpers that apply the fallbacks.
    static bool MusicOn();
    static bool SoundOn();
    static void Notice(const std::string& key);  // localizes key, then shows it
};
