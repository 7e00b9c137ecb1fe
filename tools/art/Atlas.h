#pragma once
// Sprites drawn one by one, packed onto one page and written as "<name>.png" with the
// description "<name>.json" that the game's sprite atlas reader takes.

#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace art {

struct SpriteArt {
    std::string name;
    int width = 0, height = 0;
    // Edges a sliced image keeps unstretched: left, bottom, right, top (0 for none).
    int border[4] = {0, 0, 0, 0};
    std::function<void(Raster&)> draw;
};

// Packs and writes the atlas; false with error set when a file cannot be written or two
// sprites share a name.
bool WriteAtlas(const std::string& folder, const std::string& name, const std::vector<SpriteArt>& sprites,
                std::string& error);

}  // namespace art
