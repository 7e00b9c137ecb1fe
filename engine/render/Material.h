#pragma once
// Materials and textures by resource path ("Materials/Road/Road_0"). Whoever makes a material
// registers it once; Load hands out the one shared instance, or nothing (logged) when unknown.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine::render {

class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
};

class Material {
public:
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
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
