#pragma once

namespace engine::render {

// How a surface meets what is behind it. Opaque writes depth; the others are drawn after it,
// far to near, without writing depth.
enum class BlendMode { Opaque, Transparent, Additive };

}  // namespace engine::render
