#pragma once
// A list of sprites looked up by name, kept across scene loads.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/Sprite.h"

class ResourceAtlas : public engine::Component {
public:
    std::shared_ptr<engine::gui::Sprite> defaultSprite;
    std::vector<std::shared_ptr<engine::gui::Sprite>> listSprite;

    // The last sprite of listSprite with this name, else defaultSprite.
    std::shared_ptr<engine::gui::Sprite> GetSprite(const std::string& name) const;

protected:
    // When created: marks its object to survive scene loads.
    void Awake() override;
};
