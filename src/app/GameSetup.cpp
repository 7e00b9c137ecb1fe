#include "app/GameSetup.h"

#include "app/LoadingScene.h"
#include "engine/core/World.h"

void RegisterGame() {
    RegisterLoadingScene();
    auto& world = engine::World::Current();
    // Placeholders until the home screen and the run are built.
    for (const char* name : {"1.Home", "2.Game"}) {
        if (!world.HasScene(name)) world.RegisterScene(name, [name] { engine::GameObject::Create(name); });
    }
}

std::string FirstSceneName() { return "0.Loading"; }
