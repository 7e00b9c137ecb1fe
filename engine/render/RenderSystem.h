#pragma once
// Draws the world once per frame, in the world's Render phase, through one backend: gathers
// the camera passes and the interface into a draw list and hands it over. Also takes
// screenshots: on request, or at game times set from the command line.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class RenderSystem {
public:
    RenderSystem(World& world, std::unique_ptr<RenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The one running now, or nullptr.
    static RenderSystem* Current() { return current_; }
    RenderBackend& backend() { return *backend_; }
    const FrameDrawList& lastFrame() const { return frame_; }

    // Builds and draws one frame at the current screen size. Called by the Render phase.
    void RenderFrame();

    // Writes the next drawn frame to path as PNG. False (logged) when nothing is drawn.
    bool RequestCapture(const std::string& path);
    // Captures the first frames at or after each time (seconds of game run), named
    // "screenshot-<time as given>.png" in dir.
    void ScheduleCaptures(std::vector<std::pair<double, std::string>> timesAndLabels, std::string dir);
    int capturesWritten() const { return written_; }
    // Skips drawing unless a screenshot is due or `every` seconds of game time have passed
    // since the last drawn frame (a stepped window: drawing is most of a frame's cost).
    void DrawOnlyWhenDue(double every) { drawEvery_ = every; }
    bool drewLastFrame() const { return drewLast_; }

private:
    void TakeCaptures();
    bool CaptureDue() const;

    static inline RenderSystem* current_ = nullptr;
    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    World::SystemId system_ = 0;
    FrameDrawList frame_;
    std::vector<std::string> requested_;
    std::vector<std::pair<double, std::string>> scheduled_;
    std::string scheduledDir_;
    int written_ = 0;
    bool warnedHeadless_ = false;
    double drawEvery_ = 0;  // 0: every frame
    double lastDrawn_ = -1e9;
    bool drewLast_ = false;
};

// Fills the camera passes of frame from the scene's cameras, renderers, lights and settings.
void BuildScenePasses(FrameDrawList& frame);

}  // namespace engine::render
