/*
 * Reads JSON atlas descriptions into named sprites and keeps the loaded atlases in one table
 * shared by the whole program. Load looks in the table first, then reads the description and the
 * picture it names and passes both to Parse, which checks each region and builds the sprites. An
 * atlas given to Register is found by Load under its name without reading files.
 */
#include "engine/gui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::gui {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    // With duplicate names, which Parse lets through, the first sprite wins.
    for (const auto& s : sprites)
        if (s && s->name == spriteName) return s;
    return nullptr;
}

std::map<std::string, std::shared_ptr<SpriteAtlas>>& SpriteAtlas::Table() {
    // Created on first use, so atlases can be registered even while other static objects are being
    // set up.
    static std::map<std::string, std::shared_ptr<SpriteAtlas>> table;
    return table;
}

void SpriteAtlas::Register(std::shared_ptr<SpriteAtlas> atlas) {
    // An atlas already held under the name is replaced. The move is just a cast until the
    // assignment runs, so atlas->name is still valid here.
    if (atlas) Table()[atlas->name] = std::move(atlas);
}

void SpriteAtlas::ClearRegistered() {
    // Atlases held elsewhere live on through their shared pointers.
    Table().clear();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& name, const std::string& text,
                                                std::shared_ptr<render::TexturePixels> pixels,
                                                std::string& error) {
    // The false turns exceptions off, so bad text comes back as a discarded value for the next
    // test.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        error = "not an atlas description (an object with a \"sprites\" list)";
        return nullptr;
    }
    int w = pixels ? pixels->image.width() : 0, h = pixels ? pixels->image.height() : 0;
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = name;
    int index = 0;
    for (const auto& e : doc["sprites"]) {
        // Counted from 1 for the error message, as a faulty entry may have no name to show.
        ++index;
        auto num = [&](const char* key, double& out) {
            if (!e.contains(key) || !e[key].is_number()) return false;
            out = e[key].get<double>();
            return true;
        };
        double x = 0, y = 0, sw = 0, sh = 0;
        // The object test comes first because the lookups after it need an object. One bad entry
        // fails the whole atlas.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !num("x", x) || !num("y", y) ||
            !num("w", sw) || !num("h", sh)) {
            error = "sprite " + std::to_string(index) + ": needs name, x, y, w and h";
            return nullptr;
        }
        // In a picture 256 wide, x 200 with w 56 just fits and w 57 is refused. Without a picture
        // the far edges go unchecked.
        if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || (pixels && (x + sw > w || y + sh > h))) {
            error = "sprite " + e["name"].get<std::string>() + ": region is outside the picture";
            return nullptr;
        }
        auto s = std::make_shared<Sprite>();
        s->name = e["name"].get<std::string>();
        s->texture = doc.value("texture", std::string());
        s->rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(sw),
                   static_cast<float>(sh)};
        s->pixels = pixels;
        // A list of another length leaves the border at zero, and an entry that is negative or not
        // a number counts as 0.
        if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4) {
            float b[4];
            for (int i = 0; i < 4; ++i)
                b[i] = e["border"][i].is_number() ? std::max(0.0f, e["border"][i].get<float>()) : 0;
            s->border = {b[0], b[1], b[2], b[3]};
        }
        atlas->sprites.push_back(std::move(s));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& name) {
    if (auto it = Table().find(name); it != Table().end()) return it->second;
    std::string base = PathCombine(PathCombine(Application::assetsPath(), "Atlases"), name);
    auto text = ReadTextFile(base + ".json");
    if (!text) {
        Log("Resources: no sprite atlas " + name);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<render::TexturePixels> pixels;
    // Parsed here for the texture name, since Parse needs the pixels to check regions against. Bad
    // text passes on to Parse, which reports it.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_discarded() && doc.is_object() && doc.contains("texture") && doc["texture"].is_string()) {
        std::string file = doc["texture"].get<std::string>();
        if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) {
            Log("Sprite atlas " + name + ": texture must be a plain file name next to it");
            return nullptr;
        }
        auto img = render::ImageData::Load(
            PathCombine(PathCombine(Application::assetsPath(), "Atlases"), file), error);
        if (!img) {
            Log("Sprite atlas " + name + ": " + error);
            return nullptr;
        }
        pixels = render::TexturePixels::From(std::move(*img));
    }
    auto atlas = Parse(name, *text, pixels, error);
    if (!atlas) {
        Log("Sprite atlas " + name + ": " + error);
        return nullptr;
    }
    // Failures return before this line, so a missing or broken atlas is tried again on the next
    // Load.
    Table()[name] = atlas;
    return atlas;
}

}  // namespace engine::gui
