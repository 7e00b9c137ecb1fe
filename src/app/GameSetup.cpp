#include "app/GameSetup.h"

#include "app/RemoteCfg.h"
#include "engine/core/World.h"

void RegisterGame() {
    auto& world = engine::World::Current();
    world.RegisterScene("0.Loading", [] {
        engine::GameObject::Create("Loading");
        RemoteCfg::Create();
    });
}

std::string FirstSceneName() {
    return "0.Loading";
}
