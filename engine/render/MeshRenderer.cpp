/*
 * Gives a renderer its private material and picks the mesh it draws.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine::render {

std::shared_ptr<Material> MeshRenderer::material() {
    if (!ownsMaterial_) {
        // Copied once; later calls return the same copy until SetMaterial clears the flag.
        sharedMaterial =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) return f->mesh;
    return mesh;
}

}  // namespace engine::render
