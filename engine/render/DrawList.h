#pragma once
// What one frame draws, gathered from the scene and the interface with no knowledge of the
// backend: camera passes of 3D items, then interface batches in screen pixels on top.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/TexturePixels.h"

namespace engine::render {

struct SurfaceState {
    std::shared_ptr<TexturePixels> texture;  // nullptr samples white
    Color color = Color::White();
    Color emission = Color::Black();
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool fog = true;
    bool cullBack = true;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
};

// Geometry made fresh each frame (particles, trails, world text), already in world space.
struct DynamicGeometry {
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;  // or, when null, dynamics[dynamic] of the pass
    int dynamic = -1;
    Matrix4 model;
    SurfaceState surface;
    float viewDepth = 0;  // for back-to-front sorting of blended items
};

struct CameraPass {
    Matrix4 view, projection;
    Vector3 position;
    int viewport[4] = {0, 0, 0, 0};  // x, y, width, height in pixels, origin bottom left
    bool clearColor = true;
    bool clearDepth = true;
    bool skybox = false;
    Color background = Color::Black();
    std::vector<DrawItem> items;
    std::vector<DynamicGeometry> dynamics;
};

struct LightState {
    Vector3 direction{0, -1, 0};  // the way the light travels
    Color color = Color::White();
    float intensity = 1;
    Color ambient{0.4f, 0.4f, 0.4f, 1};
};

struct FogState {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0, end = 300;
};

// Six pictures on the inside of a cube around the camera: front (+z), back, left, right, up, down.
struct SkyboxState {
    std::array<std::shared_ptr<TexturePixels>, 6> faces;
    Color tint = Color::White();
    bool valid() const {
        for (auto& f : faces)
            if (!f) return false;
        return true;
    }
};

struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;
    Color color;
};

struct UiBatch {
    std::shared_ptr<TexturePixels> texture;  // nullptr samples white
    bool clip = false;
    int clipRect[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct FrameDrawList {
    int width = 0, height = 0;
    LightState light;
    FogState fog;
    SkyboxState skybox;
    std::vector<CameraPass> passes;
    std::vector<UiBatch> ui;
    void Clear() {
        passes.clear();
        ui.clear();
    }
};

}  // namespace engine::render
