#pragma once
// Headless: keeps every scene object working and draws nothing.

#include "engine/render/RenderBackend.h"

namespace engine::render {

class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool draws() const override { return false; }
    void Draw(const FrameDrawList&) override {}
    bool ReadPixels(ImageData&) override { return false; }
};

}  // namespace engine::render
