/*
 * Captures the screen to a file and raises the share achievement once that file exists.
 * ShareScreenshot removes the previous file, requests the capture and starts WaitForShot, which
 * polls the path because the file's appearance is its sign that the capture was written.
 */
#include "ui/ScreenShot.h"

#include <filesystem>
#include <system_error>

#include "data/AchievementData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

using engine::Log;

namespace {
constexpr float kCheckEvery = 0.05f;
}  // namespace

std::string ScreenShot::Path() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / ScreenshotName).string();
}

void ScreenShot::ShareScreenshot(const std::string& subject, const std::string& text) {
    // A second press starts over: the old file goes, and only the new capture counts.
    if (isWaiting_) StopCoroutine(waiting_);
    const std::string path = Path();
    std::error_code ec;
    // With an error_code a failed delete is logged instead of thrown, and a file that was not
    // there is no error.
    std::filesystem::remove(path, ec);
    if (ec) Log("ShareScreenshot: cannot delete " + path + ": " + ec.message());
    if (auto* renderer = engine::render::RenderSystem::Current())
        renderer->RequestCapture(path);
    else
        Log("ShareScreenshot: no renderer, " + path + " not written");
    waiting_ = StartCoroutine(WaitForShot(path, subject, text));
    isWaiting_ = true;
}

// Takes its strings by value: the routine outlives the call that started it, and references could
// dangle after the first wait.
engine::Routine ScreenShot::WaitForShot(std::string path, std::string subject, std::string text) {
    while (!std::filesystem::exists(path)) co_await engine::WaitForSeconds(kCheckEvery);
    isWaiting_ = false;
    Log("ShareScreenshot: " + subject + " / " + text);
    AchievementData::Raise(AchievementType::SHARE_SONG);
}
