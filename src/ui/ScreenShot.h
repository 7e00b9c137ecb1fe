#pragma once
// The results screen's share: a fresh capture of the screen into "screenshot.png" in the data
// folder, shared with the share text and counted (SHARE_SONG) once the file is written.
//
//   ScreenShot::Instance().ShareScreenshot(subject, text);
//
// The engine writes the capture at the end of the next drawn frame; the check for the file
// runs on this object and ends with it, so a capture that never comes (no window) is never
// counted.

#include <string>

#include "data/SceneSingleton.h"
#include "engine/core/Routine.h"

class ScreenShot : public SceneSingleton<ScreenShot> {
public:
    static constexpr const char* ScreenshotName = "screenshot.png";

    // The persistent folder's "screenshot.png".
    static std::string Path();

    void ShareScreenshot(const std::string& subject, const std::string& text);

private:
    engine::Routine WaitForShot(std::string path, std::string subject, std::string text);

    engine::RoutineHandle waiting_;
    bool isWaiting_ = false;
};
