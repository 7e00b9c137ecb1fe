#include "game/LoadingScene.h"
#include "game/Wiring.h"

#include "data/AchievementData.h"
#include "data/Configuration.h"
#include "data/CoreUser.h"
#include "data/DontDestroy.h"
#include "data/GameTime.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Material.h"
#include "game/SongServices.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/FirebaseSDK.h"
#include "services/LeaderBoardManager.h"
#include "services/PromoManager.h"
#include "songs/FileDownloader.h"
#include "songs/SongsHooks.h"
#include "songs/SoundManager.h"
#include "ui/InitController.h"
#include "ui/UISupport.h"

namespace {

// The app's own version code; the service server announces newer ones.
constexpr int kVersionCode = 1;

std::shared_ptr<engine::gui::Sprite> PictureSprite(const std::string& path) {
    auto texture = engine::render::Textures::Load(path);
    return texture ? engine::gui::Sprite::FromPixels(path, texture->pixels) : nullptr;
}

engine::gui::Image& FullImage(engine::Transform& parent, const std::string& name) {
    auto& go = engine::GameObject::CreateWith<engine::gui::RectTransform>(name, &parent);
    auto& rt = static_cast<engine::gui::RectTransform&>(go.transform());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.sizeDelta = {0, 0};
    auto& img = go.AddComponent<engine::gui::Image>();
    img.raycastTarget = false;
    return img;
}

// The loading background fills the screen; the logo sits above the middle and blinks.
void BuildLoadingPictures(InitController& init) {
    auto& canvasGo = engine::GameObject::CreateWith<engine::gui::RectTransform>("LoadingCanvas");
    canvasGo.AddComponent<engine::gui::Canvas>();
    auto& bg = FullImage(canvasGo.transform(), "LoadingBg");
    bg.sprite = PictureSprite("Textures/UI/loading_bg");
    if (!bg.sprite) bg.color = {0.16f, 0.08f, 0.35f, 1};
    auto& logoGo = engine::GameObject::CreateWith<engine::gui::RectTransform>("Logo", &canvasGo.transform());
    auto& logoRt = static_cast<engine::gui::RectTransform&>(logoGo.transform());
    logoRt.sizeDelta = {860, 430};
    logoRt.anchoredPosition = {0, 330};
    auto& logo = logoGo.AddComponent<engine::gui::Image>();
    logo.raycastTarget = false;
    logo.sprite = PictureSprite("Textures/UI/logo");
    if (!logo.sprite) logo.color = {1, 1, 1, 0};
    engine::Ref<engine::GameObject> logoRef(logoGo);
    init.setLogoShown = [logoRef](bool shown) {
        if (logoRef) logoRef->SetActive(shown);
    };
}

void BuildLoadingScene() {
    RemoteCfg::Create().VersionCode = kVersionCode;
    SongServices::Create();
    // The header bar waits for the screens that show it (the home, the results): it does not
    // belong over the loading picture.
    if (engine::Transform* header = UISupport::Create().transform().Find("Header"))
        header->gameObject().SetActive(false);
    engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    engine::GameObject::Create("Configuration").AddComponent<Configuration>();
    engine::GameObject::Create("AnalyticHelper").AddComponent<AnalyticHelper>();
    AdsManager::Create();
    FirebaseSDK::Create();
    PromoManager::Create();
    LeaderBoardManager::Instance();  // signs in on its first frame
    // The boards' friend list; it flushes the store when the app pauses or quits.
    engine::GameObject::Create("CoreUser").AddComponent<CoreUser>();

    // These do not keep themselves across loads, yet every later scene uses them.
    auto& services = engine::GameObject::Create("Services");
    services.AddComponent<DontDestroy>();
    engine::GameObject::Create("GameTime", &services.transform()).AddComponent<GameTime>();
    engine::GameObject::Create("AchievementData", &services.transform()).AddComponent<AchievementData>();
    engine::GameObject::Create("SongItemData", &services.transform()).AddComponent<SongItemData>();
    engine::GameObject::Create("ShopData", &services.transform()).AddComponent<ShopData>();
    engine::GameObject::Create("PlayerData", &services.transform()).AddComponent<PlayerData>();

    auto& init = engine::GameObject::Create("InitController").AddComponent<InitController>();
    const engine::Engine* engine = engine::Engine::Current();
    init.isRelease = !(engine && engine->options().developer);
    init.isDisableEndlessMode = true;
    init.isActiveAds = true;
    init.isActiveNoteEvent = true;  // the event runs only inside its configured window
    init.maxThemeId = 7;
    BuildLoadingPictures(init);
}

}  // namespace

void RegisterLoadingScene() {
    engine::World::Current().RegisterScene("0.Loading", [] {
        BuildLoadingScene();
        CheckWiring("0.Loading");
    });
}
