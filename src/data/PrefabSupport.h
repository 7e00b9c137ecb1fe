#pragma once
// Holds the run's shared assets: ball and shadow templates, the road materials, the ball
// textures and sprites. The templates and textures are set on the scene object; the road
// materials are looked up when it is created.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Material.h"

class PrefabSupport : public engine::Component {
public:
    // The first copy created; empty again once it dies.
    static inline engine::Ref<PrefabSupport> Instance;

    // In this order; a material that cannot be found leaves an empty entry.
    static constexpr std::array<const char*, 6> kRoadMaterialPaths = {
        "Materials/Road/Road_0", "Materials/Road/Road_1", "Materials/Road/Road_2",
        "Materials/Road/Road_3", "Materials/Road/Road_4", "Materials/Road/RoadCG",
    };

    engine::Ref<engine::GameObject> ballPrefab;
    engine::Ref<engine::GameObject> ballPrefabFake;
    engine::Ref<engine::GameObject> shadowPrefab;
    std::vector<std::shared_ptr<engine::render::Material>> roadMaterials;
    std::vector<std::shared_ptr<engine::render::Texture>> ballTextures;  // filled by the ball-texture loader
    std::shared_ptr<engine::render::Texture> blackTexture;
    std::vector<std::shared_ptr<engine::gui::Sprite>> sprBallF;
    std::vector<std::shared_ptr<engine::gui::Sprite>> sprBallL;

protected:
    // When created: the first copy becomes Instance; the road materials are loaded.
    void Awake() override;
};
