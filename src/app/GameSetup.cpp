#include "app/GameSetup.h"

#include "app/LoadingScene.h"
#include "app/RemoteCfg.h"
#include "engine/core/World.h"
#include "run/GameScene.h"

void RegisterGame() {
    RegisterLoadingScene();
    auto& world = engine::World::Current();
    world.RegisterScene(GameScene::kName, [] {
        if (!RemoteCfg::instance) RemoteCfg::Create();
        GameScene::Build();
    });
    // Placeholder until the home screen is built.
    for (const char* name : {"1.Home"}) {
        if (!world.HasScene(name)) world.RegisterScene(name, [name] { engine::GameObject::Create(name); });
    }
}

std::string FirstSceneName() { return "0.Loading"; }
