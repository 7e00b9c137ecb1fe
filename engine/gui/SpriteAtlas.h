#pragma once
// Sprites cut from one picture, found by name. An atlas is registered in code or read from
// "<assets>/Atlases/<name>.json" with its picture next to it:
//   {"texture": "ui.png", "sprites": [{"name": "btn", "x": 0, "y": 0, "w": 64, "h": 64,
//                                      "border": [8, 8, 8, 8]}]}
// x and y count from the picture's top left; border is left, bottom, right, top.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/Sprite.h"

namespace engine::gui {

class SpriteAtlas {
public:
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;

    // The sprite with that name, or nullptr.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }

    // Parses an atlas description; nothing (and error set) when it is malformed. Sprites that
    // fall outside the picture are refused.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& name, const std::string& json,
                                              std::shared_ptr<render::TexturePixels> pixels,
                                              std::string& error);

    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    // Registered first, else read from the assets folder once; nullptr (logged) when absent.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& name);
    static void ClearRegistered();

private:
    static std::map<std::string, std::shared_ptr<SpriteAtlas>>& Table();
};

}  // namespace engine::gui
