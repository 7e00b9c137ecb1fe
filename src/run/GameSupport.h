#pragma once
// Loads the run's sky: six textures per theme, set into one sky material. Kept across scene
// loads; the textures of a theme stay loaded until another theme is asked for.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class GameSupport : public engine::Component {
public:
    GameSupport() = default;
    GameSupport(const GameSupport&) = default;
    static inline engine::Ref<GameSupport> Instance;

    int currSkyId = -1;
    std::shared_ptr<engine::render::Material> matSkyBox = std::make_shared<engine::render::Material>();
    std::shared_ptr<engine::render::Texture> skyFront, skyBack, skyLeft, skyRight, skyUp, skyDown;
    int loads = 0;  // theme loads done (one per theme change)

    std::shared_ptr<engine::render::Material> LoadSkybox(int id);

protected:
    // Every copy survives scene loads; the first becomes Instance.
    void Awake() override;
    void Start() override { LoadSkybox(currSkyId); }
};
