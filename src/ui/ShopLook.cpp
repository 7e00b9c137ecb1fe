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

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A pairs: upper case first, except the two runs that start odd.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c == 0x1A1 || c == 0x1B0) return c - 1;                  // Vietnamese horn letters
    if (c >= 0x1EA0 && c <= 0x1EF9) return (c & 1) ? c - 1 : c;  // Vietnamese tone letters
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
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

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= text.size();
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {  // not UTF-8: the byte is kept as it is
            out += text[i];
            ++i;
            continue;
        }
        Append(out, Upper(c));
        i += len;
    }
    return out;
}

float WidthRatio() {
    return GSetting::WidthRatio > 0 ? GSetting::WidthRatio : 1;
}

std::string CurrencySprites::For(Currency currency) const {
    switch (currency) {
        case Currency::GOLD:
            return gold;
        case Currency::DIAMOND:
            return diamond;
        case Currency::LIVE:
            return live;
        case Currency::NOTE:
            return note;
        case Currency::ROAD:
            return road;
        case Currency::BALL:
            return ball;
        case Currency::SONG:
            return song;
        case Currency::LIVE24H:
            return live24h;
        case Currency::VIP:
            return vip;
        default:
            return "";
    }
}

std::string CurrencyIcon(Currency currency) {
    return kCurrencyIcons.For(currency);
}

void ShowPrice(engine::Transform& button, Currency currency, float price) {
    const std::string icon = CurrencyIcon(currency);
    if (!icon.empty()) Paint(ChildOf<engine::gui::Image>(&button, "Icon").get(), UISprite(icon));
    if (auto value = ChildOf<engine::gui::Text>(&button, "Value")) value->text = FormatG7(price);
}

}  // namespace shop_look
