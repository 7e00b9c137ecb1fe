#pragma once
// Materials and textures by resource path ("Materials/Road/Road_0"). Whoever makes a material
// registers it once; Load hands out the one shared instance, or nothing (logged) when unknown.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/TexturePixels.h"

namespace engine::render {

class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    // The pixels to draw; nothing for a texture known only by name and size.
    std::shared_ptr<TexturePixels> pixels;

    static std::shared_ptr<Texture> FromImage(std::string name, ImageData image) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = image.width();
        t->height = image.height();
        t->pixels = TexturePixels::From(std::move(image));
        return t;
    }
};

class Material {
public:
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    // Added to the lit colour, so an emissive surface shows in the dark.
    Color emissionColor = Color::Black();
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool fog = true;
    bool doubleSided = false;

    // Named slots ("_MainTex" is mainTexture; a skybox uses "_FrontTex" ... "_DownTex").
    void SetTexture(const std::string& slot, std::shared_ptr<Texture> texture) {
        if (slot == "_MainTex")
            mainTexture = std::move(texture);
        else
            textures[slot] = std::move(texture);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& slot) const {
        if (slot == "_MainTex") return mainTexture;
        auto it = textures.find(slot);
        return it == textures.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<Texture>> textures{};
};

// Textures by resource path: registered ones first, else "<assets>/<path>.png" decoded once.
class Textures {
public:
    static void Register(const std::string& path, std::shared_ptr<Texture> texture) {
        Table()[path] = std::move(texture);
    }
    static std::shared_ptr<Texture> Load(const std::string& path);
    static void Clear() { Table().clear(); }

private:
    static std::map<std::string, std::shared_ptr<Texture>>& Table() {
        static std::map<std::string, std::shared_ptr<Texture>> table;
        return table;
    }
};

class Materials {
public:
    static void Register(const std::string& path, Material material) {
        Table()[path] = std::make_shared<Material>(std::move(material));
    }
    static bool Has(const std::string& path) { return Table().count(path) != 0; }
    static std::shared_ptr<Material> Load(const std::string& path) {
        auto it = Table().find(path);
        if (it != Table().end()) return it->second;
        Log("Resources: no material at " + path);
        return nullptr;
    }
    static void Clear() { Table().clear(); }

private:
    static std::map<std::string, std::shared_ptr<Material>>& Table() {
        static std::map<std::string, std::shared_ptr<Material>> table;
        return table;
    }
};

}  // namespace engine::render
