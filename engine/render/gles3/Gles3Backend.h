#pragma once
// OpenGL ES 3.0 backend. Needs a current context (the window makes one) for its whole life.
// GPU copies of meshes and textures are made on first use, refreshed when their version moves
// on, and deleted once the last owner of the source lets go.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine::render {

class Gles3Backend final : public RenderBackend {
public:
    Gles3Backend();
    ~Gles3Backend() override;
    Gles3Backend(const Gles3Backend&) = delete;
    Gles3Backend& operator=(const Gles3Backend&) = delete;

    // False (with a log line) when the shaders do not build.
    bool ok() const { return ok_; }
    const char* name() const override { return "gles3"; }
    bool draws() const override { return true; }
    void Draw(const FrameDrawList& frame) override;
    bool ReadPixels(ImageData& out) override;

private:
    struct Program {
        std::uint32_t id = 0;
        int mvp = -1, model = -1, color = -1, emission = -1, tex = -1, lit = -1, lightDir = -1,
            lightColor = -1, ambient = -1, fogOn = -1, fogColor = -1, fogRange = -1, camPos = -1, screen = -1,
            uvTransform = -1;
    };
    struct GpuMesh {
        std::uint32_t vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::uint32_t id = 0;
        std::uint64_t version = 0;
    };

    bool BuildPrograms();
    void DrawPass(const FrameDrawList& frame, const CameraPass& pass);
    void DrawSkybox(const FrameDrawList& frame, const CameraPass& pass);
    void DrawItem(const FrameDrawList& frame, const CameraPass& pass, const render::DrawItem& item);
    void DrawUi(const FrameDrawList& frame);
    void ApplyBlend(BlendMode mode);
    std::uint32_t Texture(const std::shared_ptr<TexturePixels>& pixels);
    const GpuMesh& MeshBuffers(const std::shared_ptr<const Mesh>& mesh);
    void Sweep();

    bool ok_ = false;
    Program lit_, ui_;
    std::uint32_t vao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    std::map<std::weak_ptr<const Mesh>, GpuMesh, std::owner_less<>> meshes_;
    std::map<std::weak_ptr<TexturePixels>, GpuTexture, std::owner_less<>> textures_;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine::render
