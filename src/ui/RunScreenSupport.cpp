/*
 * Shared helpers of the run screens: finding parts by path, reaching the save, fetching sprites
 * and changing scene. They are written to work without the services behind them: a missing save,
 * atlas or UISupport leads to a null, a false or a simpler route, so callers must check the
 * pointers they get.
 */
#include "ui/RunScreenSupport.h"

#include "data/PlayerData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/SpriteAtlas.h"
#include "services/AnalyticHelper.h"
#include "ui/PremiumShop.h"
#include "ui/UISupport.h"

namespace run_screens {

engine::GameObject* ObjectAt(engine::Transform& root, const char* path) {
    return ui_parts::ChildObject(&root, path).get();
}

engine::gui::Text* TextAt(engine::Transform& root, const char* path) {
    return ui_parts::ComponentAt<engine::gui::Text>(&root, path);
}
engine::gui::Image* ImageAt(engine::Transform& root, const char* path) {
    return ui_parts::ComponentAt<engine::gui::Image>(&root, path);
}
engine::gui::Button* ButtonAt(engine::Transform& root, const char* path) {
    return ui_parts::ComponentAt<engine::gui::Button>(&root, path);
}

PlayerData* Save() {
    if (PlayerData::Instance) return PlayerData::Instance.get();
    // Static, so the missing save is logged once and not on every call.
    static bool logged = false;
    if (!logged) engine::Log("results: no player save loaded");
    logged = true;
    return nullptr;
}

bool IsUnlocked(const std::string& path) {
    PlayerData* save = Save();
    // Without a save every song counts as locked.
    return save && save->IsUnlockedLevel(path);
}

std::shared_ptr<engine::gui::Sprite> UISprite(const std::string& name) {
    if (UISupport::Instance && UISupport::Instance->uiAtlas)
        return UISupport::Instance->uiAtlas->GetSprite(name);
    // Without the art the screens draw plain shapes: look once per assets folder.
    static std::string missingIn = "?";
    // Remembers the folder where loading failed. After a failure in one folder, later calls return
    // at once until assetsPath changes, and then the load is tried again.
    const std::string& folder = engine::Application::assetsPath();
    if (missingIn == folder) return nullptr;
    auto atlas = engine::gui::SpriteAtlas::Load("UI");
    if (!atlas) {
        missingIn = folder;
        return nullptr;
    }
    auto sprite = atlas->GetSprite(name);
    if (!sprite) engine::Log("UI atlas: no sprite " + name);
    return sprite;
}

void Click(const std::string& name) {
    AnalyticHelper::Button_Click(name);
}

void OpenCurrencyShop(int currency) {
    PremiumShop::OpenCurrencyShop(static_cast<Currency>(currency));
}

void LoadLevel(const std::string& scene) {
    if (UISupport::Instance) {
        UISupport::Instance->LoadLevel(scene);
        return;
    }
    // Fallback without UISupport: the scene is loaded directly, and a name the world doesn't know
    // is only logged.
    engine::Log("LoadLevel " + scene + " without the interface service");
    if (engine::World::Exists() && engine::World::Current().HasScene(scene))
        engine::World::Current().LoadScene(scene);
}

}  // namespace run_screens
