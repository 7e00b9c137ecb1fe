/*
 * Connects the links first, then registers the loading, game and home scenes. The game and home
 * builders create RemoteCfg themselves when it does not exist yet.
 */
#include "game/GameSetup.h"

#include "data/RemoteCfg.h"
#include "engine/core/World.h"
#include "game/GameScene.h"
#include "game/HomeScene.h"
#include "game/LoadingScene.h"
#include "game/Wiring.h"

void RegisterGame() {
    ConnectAllLinks();
    RegisterLoadingScene();
    auto& world = engine::World::Current();
    world.RegisterScene(GameScene::kName, [] {
        if (!RemoteCfg::instance) RemoteCfg::Create();
        GameScene::Build();
        CheckWiring(GameScene::kName);
    });
    HomeScene::Register();
}

std::string FirstSceneName() {
    return "0.Loading";
}
