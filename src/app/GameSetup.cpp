#include "app/GameSetup.h"

#include "app/RemoteCfg.h"
#include "engine/core/World.h"
#include "songs/SongServices.h"

void RegisterGame() {
    auto& world = engine::World::Current();
    world.RegisterScene("0.Loading", [] {
        engine::GameObject::Create("Loading");
        RemoteCfg::Create();
        SongServices::Create();
    });
}

std::string FirstSceneName() {
    return "0.Loading";
}
