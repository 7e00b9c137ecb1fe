#include "engine/gui/CanvasRenderer.h"

namespace engine::gui {

void BuildInterfaceBatches(render::FrameDrawList& /*frame*/) {}

}  // namespace engine::gui
