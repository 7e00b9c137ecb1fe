/*
 * Registers the scenes by name; the game scene makes sure a RemoteCfg exists before it builds.
 * FirstSceneName must match the name RegisterLoadingScene uses.
 */
#include "app/GameSetup.h"

#include "app/LoadingScene.h"
#include "app/RemoteCfg.h"
#include "engine/core/World.h"
#include "run/GameScene.h"
#include "ui/HomeScene.h"

void RegisterGame() {
    RegisterLoadingScene();
    auto& world = engine::World::Current();
    world.RegisterScene(GameScene::kName, [] {
        if (!RemoteCfg::instance) RemoteCfg::Create();
        GameScene::Build();
    });
    HomeScene::Register();
}

std::string FirstSceneName() {
    return "0.Loading";
}
