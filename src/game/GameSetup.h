#pragma once
// Registers the game's scenes and prefabs with the engine.

#include <string>

void RegisterGame();
// The scene the game starts in.
std::string FirstSceneName();
