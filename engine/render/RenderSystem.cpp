/*
 * Decides in each Render phase whether to draw, then fills frame_ with the camera passes and the
 * interface, gives it to the backend and saves any screenshots due from that same frame. Requested
 * paths and scheduled times wait in two queues that RenderFrame empties. A due capture forces a
 * draw even when drawing is being throttled.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/CanvasRenderer.h"

namespace engine::render {

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), backend_(std::move(backend)) {
    // Throwing before anything is registered leaves the first system's current_ and callback
    // untouched, as the destructor doesn't run for a failed construction.
    if (current_) throw std::logic_error("only one RenderSystem may exist at a time");
    current_ = this;
    // The callback holds this, so the destructor must remove it from the world, which has to
    // outlive this object.
    system_ = world_.AddSystem(FramePhase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
    world_.RemoveSystem(system_);
    current_ = nullptr;
}

void RenderSystem::RenderFrame() {
    drewLast_ = false;
    if (!backend_->draws()) {
        if ((!requested_.empty() || !scheduled_.empty()) && !warnedHeadless_) {
            Log("Screenshots need the window; none are taken headless");
            warnedHeadless_ = true;
        }
        // Dropped so that requests don't pile up while nothing can be drawn.
        requested_.clear();
        scheduled_.clear();
        return;
    }
    double now = Time::realtimeAsDouble();
    // A skipped frame leaves frame_ as last drawn. lastDrawn_ starts far in the past, so the first
    // frame isn't held back.
    if (drawEvery_ > 0 && !CaptureDue() && now - lastDrawn_ < drawEvery_) return;
    lastDrawn_ = now;
    drewLast_ = true;
    frame_.Clear();
    frame_.width = Screen::width();
    frame_.height = Screen::height();
    BuildScenePasses(frame_);
    gui::BuildInterfaceBatches(frame_);
    backend_->Draw(frame_);
    // Must follow Draw, because the pixels are read from the frame just drawn.
    TakeCaptures();
}

bool RenderSystem::RequestCapture(const std::string& path) {
    if (!backend_->draws()) {
        Log("Screenshot needs the window: " + path + " not written");
        return false;
    }
    requested_.push_back(path);
    return true;
}

void RenderSystem::ScheduleCaptures(std::vector<std::pair<double, std::string>> times, std::string dir) {
    // CaptureDue and TakeCaptures look only at the front, so the earliest time must come first. A
    // new schedule replaces the old one.
    std::sort(times.begin(), times.end());
    scheduled_ = std::move(times);
    scheduledDir_ = std::move(dir);
    std::error_code ec;
    if (!scheduledDir_.empty()) std::filesystem::create_directories(scheduledDir_, ec);
    if (ec) Log("Cannot create screenshot folder " + scheduledDir_ + ": " + ec.message());
}

bool RenderSystem::CaptureDue() const {
    return !requested_.empty() ||
           (!scheduled_.empty() && scheduled_.front().first <= Time::realtimeAsDouble() + 1e-9);
}

void RenderSystem::TakeCaptures() {
    std::vector<std::string> paths = std::move(requested_);
    requested_.clear();
    double now = Time::realtimeAsDouble();
    // One frame can serve several times: entries for 1.00 and 1.01 are both written from a frame
    // at 1.02. The tolerance matches CaptureDue, so a capture that forced a draw is also taken.
    while (!scheduled_.empty() && scheduled_.front().first <= now + 1e-9) {
        paths.push_back(
            (std::filesystem::path(scheduledDir_) / ("screenshot-" + scheduled_.front().second + ".png"))
                .string());
        scheduled_.erase(scheduled_.begin());
    }
    if (paths.empty()) return;
    ImageData shot;
    if (!backend_->ReadPixels(shot)) {
        Log("Screenshot failed: the frame could not be read back");
        // The paths have already left their queues, so a failed read is not retried.
        return;
    }
    for (const std::string& p : paths) {
        if (shot.WritePng(p)) {
            ++written_;
            Log("Screenshot " + p);
        }
    }
}

}  // namespace engine::render
