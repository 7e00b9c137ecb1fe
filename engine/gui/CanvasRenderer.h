#pragma once
// Turns every active canvas into interface batches, in screen pixels, drawn after the 3D passes.

#include "engine/render/DrawList.h"

namespace engine::gui {

void BuildInterfaceBatches(render::FrameDrawList& frame);

}  // namespace engine::gui
