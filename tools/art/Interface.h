#pragma once
// The interface sprites, by atlas: "UI" (the shared interface atlas: every sprite), "Home"
// (tab bar, song rows, shop tiles) and "Event" (the music event's pictures).

#include <vector>

#include "Atlas.h"

namespace art {

std::vector<SpriteArt> InterfaceSprites();
std::vector<SpriteArt> HomeSprites();
std::vector<SpriteArt> EventSprites();

}  // namespace art
