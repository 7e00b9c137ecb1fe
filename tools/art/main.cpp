// Draws every picture of the game into the assets folder:
//   arttool <assets folder>
// Atlases/UI, Home and Event (.png with .json), and under Textures/ the ball skins and flat
// balls, the road surfaces, the sky of each theme, particle looks and the loading screen.

#include <cstdio>
#include <string>

#include "Atlas.h"
#include "Interface.h"
#include "Scenery.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: arttool <assets folder>\n");
        return 2;
    }
    std::string assets = argv[1];
    std::string atlases = assets + "/Atlases";
    std::string error;
    if (!art::WriteAtlas(atlases, "UI", art::InterfaceSprites(), error) ||
        !art::WriteAtlas(atlases, "Home", art::HomeSprites(), error) ||
        !art::WriteAtlas(atlases, "Event", art::EventSprites(), error) || !art::WriteScenery(assets, error)) {
        std::fprintf(stderr, "arttool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
