#pragma once
// A way of putting a frame on screen: OpenGL ES 3 in the window, nothing headless.

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine::render {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Whether building draw lists is worth it (the null backend draws nothing).
    virtual bool draws() const = 0;
    virtual void Draw(const FrameDrawList& frame) = 0;
    // The last drawn frame, rows from the top; false when there is nothing to read.
    virtual bool ReadPixels(ImageData& out) = 0;
};
}  // namespace engine::render
