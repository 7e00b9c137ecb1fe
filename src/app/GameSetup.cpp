#include "app/GameSetup.h"

#include "engine/core/World.h"

void RegisterGame() {
    auto& world = engine::World::Current();
    world.RegisterScene("0.Loading", [] { engine::GameObject::Create("Loading"); });
}

std::string FirstSceneName() {
    return "0.Loading";
}
