#pragma once
// A mesh on a game object (MeshFilter) and how it is drawn (MeshRenderer), with the scene's
// one directional light and the render settings (fog, ambient light, skybox).

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    // A copy shares the material until it asks for its own.
    MeshRenderer(const MeshRenderer& o) : Component(o), sharedMaterial(o.sharedMaterial), mesh(o.mesh) {}

    // Shared with every renderer that uses it; changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own copy, made from the shared one on first use, as a per-object change
    // (colour, texture) expects.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) {
        sharedMaterial = std::move(m);
        ownsMaterial_ = false;
    }
    // The mesh drawn: this object's MeshFilter's, else this one.
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> drawnMesh() const;

private:
    bool ownsMaterial_ = false;
};

class Light : public Component {
public:
    Light() = default;
    Light(const Light&) = default;
    // Directional: it shines along the object's forward axis.
    Color color = Color::White();
    float intensity = 1;
};

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline Color ambientLight{0.4f, 0.4f, 0.4f, 1};
    // Six texture slots: "_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex".
    static inline std::shared_ptr<Material> skybox;
    static void Reset() {
        fog = false;
        fogColor = {0.5f, 0.5f, 0.5f, 1};
        fogStartDistance = 0;
        fogEndDistance = 300;
        ambientLight = {0.4f, 0.4f, 0.4f, 1};
        skybox.reset();
    }
};

}  // namespace engine::render
