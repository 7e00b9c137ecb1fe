/*
 * Serves sprites by name from a list.
 */
#include "data/ResourceAtlas.h"

#include "engine/core/GameObject.h"

void ResourceAtlas::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<engine::gui::Sprite> ResourceAtlas::GetSprite(const std::string& name) const {
    // Walks backwards so the later duplicate wins; null entries are skipped.
    for (auto it = listSprite.rbegin(); it != listSprite.rend(); ++it)
        if (*it && (*it)->name == name) return *it;
    return defaultSprite;
}
