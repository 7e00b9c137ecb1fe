#include "ui/ShopLook.h"

#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/TextParse.h"
#include "data/UIRectExtensions.h"
#include "engine/core/Application.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Mask.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/gui/Text.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"

namespace shop_look {

namespace {

std::shared_ptr<engine::gui::Sprite> StandIn(std::shared_ptr<engine::gui::Sprite> found,
                                             const std::string& name) {
    if (found) return found;
    auto stand = std::make_shared<engine::gui::Sprite>();
    stand->name = name;
    return stand;
}

// An atlas by name, looked up once per assets folder (tests run without the art).
std::shared_ptr<engine::gui::SpriteAtlas> AtlasOf(const char* name, std::string& missingIn,
                                                  std::shared_ptr<engine::gui::SpriteAtlas>& cached) {
    const std::string& folder = engine::Application::assetsPath();
    if (cached || missingIn == folder) return cached;
    cached = engine::gui::SpriteAtlas::Load(name);
    if (!cached) missingIn = folder;
    return cached;
}

}  // namespace

std::shared_ptr<engine::gui::Sprite> UISprite(const std::string& name) {
    std::shared_ptr<engine::gui::Sprite> found;
    if (UISupport::Instance && UISupport::Instance->uiAtlas) {
        found = UISupport::Instance->uiAtlas->GetSprite(name);
    } else {
        static std::string missingIn = "?";
        static std::shared_ptr<engine::gui::SpriteAtlas> atlas;
        if (auto a = AtlasOf("UI", missingIn, atlas)) found = a->GetSprite(name);
    }
    return StandIn(found, name);
}

std::shared_ptr<engine::gui::Sprite> HomeSprite(const std::string& name) {
    static std::string missingIn = "?";
    static std::shared_ptr<engine::gui::SpriteAtlas> atlas;
    auto a = AtlasOf("Home", missingIn, atlas);
    return StandIn(a ? a->GetSprite(name) : nullptr, name);
}

void Paint(engine::gui::Image* image, std::shared_ptr<engine::gui::Sprite> sprite) {
    if (!image || !sprite) return;
    if (sprite->pixels) image->color = {1, 1, 1, image->color.a};
    image->sprite = std::move(sprite);
}

engine::gui::RectTransform& WindowRoot(engine::GameObject& root, engine::Color backdrop) {
    auto& rootRt = UIBuild::RectOf(root);
    UIRectExtensions::SetAnchor(rootRt, AnchorPresets::StretchAll);
    rootRt.sizeDelta = {0, 0};
    auto& window = UIBuild::Stretch(root, "Window");
    window.gameObject().AddComponent<engine::gui::Image>().color = backdrop;
    return window;
}

engine::gui::RectTransform& ScrollContent(engine::gui::RectTransform& viewport, engine::GameObject& scroller,
                                          const std::string& name, engine::Vector2 size, bool vertical) {
    viewport.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0};
    viewport.gameObject().AddComponent<engine::gui::RectMask2D>();
    auto& content = UIBuild::Rect(viewport.gameObject(), name, size);
    auto& scroll = scroller.AddComponent<engine::gui::ScrollRect>();
    scroll.horizontal = !vertical;
    scroll.vertical = vertical;
    scroll.viewport = viewport;
    scroll.content = content;
    return content;
}

engine::Vector3 ScreenCentre(engine::Transform& t) {
    engine::Vector2 c[4]{};
    if (auto* rt = dynamic_cast<engine::gui::RectTransform*>(&t)) {
        engine::gui::Canvas::ForceUpdateCanvases();
        rt->GetWorldCorners(c);
    }
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
}

float WidthRatio() {
    return GSetting::WidthRatio > 0 ? GSetting::WidthRatio : 1;
}

int Balance(Currency currency) {
    PlayerData* save = PlayerData::Instance.get();
    if (!save) return 0;
    switch (currency) {
        case Currency::GOLD:
            return save->Gold;
        case Currency::DIAMOND:
            return save->Diamond;
        case Currency::LIVE:
            return save->Live;
        default:
            return 0;
    }
}

const char* BalanceKey(Currency currency) {
    switch (currency) {
        case Currency::GOLD:
            return "PlayerGold";
        case Currency::DIAMOND:
            return "PlayerDiamond";
        case Currency::LIVE:
            return "PlayerLive";
        default:
            return "";
    }
}

std::string CurrencyIcon(Currency currency) {
    switch (currency) {
        case Currency::GOLD:
            return "icon_gold";
        case Currency::DIAMOND:
            return "icon_diamond";
        case Currency::LIVE:
            return "icon_live";
        default:
            return "";
    }
}

void ShowPrice(engine::Transform& button, Currency currency, float price) {
    const std::string icon = CurrencyIcon(currency);
    if (!icon.empty()) Paint(ChildOf<engine::gui::Image>(&button, "Icon").get(), UISprite(icon));
    if (auto value = ChildOf<engine::gui::Text>(&button, "Value")) value->text = FormatG7(price);
}

}  // namespace shop_look
