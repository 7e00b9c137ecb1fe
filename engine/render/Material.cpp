/*
 * Finds a texture by resource path, reading its PNG from the assets folder on the first request
 * and sharing the result afterwards.
 */
#include "engine/render/Material.h"

#include "engine/core/Application.h"

namespace engine::render {

std::shared_ptr<Texture> Textures::Load(const std::string& path) {
    auto& table = Table();
    if (auto it = table.find(path); it != table.end()) return it->second;
    std::string file = PathCombine(Application::assetsPath(), path + ".png");
    std::string error;
    auto image = ImageData::Load(file, error);
    // A failure is not stored, so the next Load tries the file again.
    if (!image) {
        Log("Resources: no texture at " + path + " (" + error + ")");
        return nullptr;
    }
    auto texture = Texture::FromImage(path, std::move(*image));
    table[path] = texture;
    return texture;
}

}  // namespace engine::render
