/*
 * Builds interface widgets in layers: Rect creates and places an object, Box puts an image on it,
 * Label a text, and Icon and Pill combine these. Each call attaches its object to the given parent
 * and returns a reference to the new part for further changes. Children are made in drawing order,
 * shadow before face before caption. The only state kept between calls is the atlas cached in
 * SharedAtlas.
 */
#include "ui/HomeStyle.h"

#include "data/LocalizedText.h"
#include "data/UIRectExtensions.h"
#include "ui/UISupport.h"

using engine::GameObject;
using engine::gui::RectTransform;

namespace home_style {

engine::gui::SpriteAtlas* SharedAtlas() {
    // Asked on every call, so an interface atlas that arrives later takes over from the cached
    // one.
    if (UISupport::Instance && UISupport::Instance->uiAtlas) return UISupport::Instance->uiAtlas.get();
    // Looked up once: until the art lands there is none, and the look is plain shapes.
    static bool looked = false;
    // Owns the atlas behind the raw pointer returned below. A failed load stays null and is not
    // tried again.
    static std::shared_ptr<engine::gui::SpriteAtlas> atlas;
    if (!looked) {
        looked = true;
        atlas = engine::gui::SpriteAtlas::Load("UI");
    }
    return atlas.get();
}

std::shared_ptr<engine::gui::Sprite> SpriteOf(engine::gui::SpriteAtlas* atlas, const std::string& name) {
    // A null atlas or an empty name gives null, so callers can pass their defaults straight
    // through.
    return atlas && !name.empty() ? atlas->GetSprite(name) : nullptr;
}

RectTransform& Rect(GameObject& parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent.transform());
    // The cast holds because CreateWith made the object with a RectTransform as its transform.
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    rt.SetLocalPosition({pos.x, pos.y, 0});
    return rt;
}

void Anchor(RectTransform& rt, engine::Vector2 min, engine::Vector2 max) {
    rt.SetAnchors(min, max);
    rt.SetLocalPosition({0, 0, 0});
}

RectTransform& Fill(GameObject& parent, const std::string& name) {
    auto& rt = Rect(parent, name, {0, 0}, {0, 0});
    Anchor(rt, {0, 0}, {1, 1});
    // Set again after the anchors, so that no margin or offset remains against the parent.
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
    return rt;
}

engine::gui::Image& Box(GameObject& parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, engine::Color color, engine::gui::SpriteAtlas* atlas,
                        const std::string& sprite) {
    auto& img = Rect(parent, name, pos, size).gameObject().AddComponent<engine::gui::Image>();
    // The colour also tints a sprite; Icon sets white afterwards to show a picture in its own
    // colours.
    img.color = color;
    if (auto s = SpriteOf(atlas, sprite)) {
        img.sprite = s;
        // Only the left border decides: a sprite without one is stretched whole.
        img.type = s->border.left > 0 ? engine::gui::Image::Type::Sliced : engine::gui::Image::Type::Simple;
    }
    return img;
}

void ShadowFor(GameObject& parent, engine::Vector2 pos, engine::Vector2 size, engine::gui::SpriteAtlas* atlas,
               const std::string& sprite) {
    if (SpriteOf(atlas, sprite)) return;
    // A 600x140 box at the origin gets a 606x144 shadow 10 lower, which shows 3 at each side and
    // 12 below. It takes no taps.
    Box(parent, "Shadow", {pos.x, pos.y - 10}, {size.x + 6, size.y + 4}, kShadow).raycastTarget = false;
}

// Each call adds another LocalizedText, so bind a text only once.
void Localize(engine::gui::Text& text, const std::string& key) {
    auto& bound = text.gameObject().AddComponent<LocalizedText>();
    bound.key = key;
    // The setter looks the text up through its owner and captures nothing, so it holds no
    // reference that could outlive the text.
    bound.text = [](GameObject& owner, const std::string& value) {
        if (auto* t = owner.GetComponent<engine::gui::Text>()) t->text = value;
    };
    text.text = LocalizationManager::GetString(key);
}

engine::gui::Text& Label(GameObject& parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size, int fontSize, const std::string& key,
                         engine::render::TextAnchor align) {
    auto& t = Rect(parent, name, pos, size).gameObject().AddComponent<engine::gui::Text>();
    t.fontSize = fontSize;
    t.color = kText;
    t.alignment = align;
    t.raycastTarget = false;
    // Long translations shrink to fit instead of running out of their box.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = fontSize;
    // Integer arithmetic: size 50 may shrink to 30, while size 20 gives 12 and is held at 16.
    t.resizeTextMinSize = std::max(16, fontSize * 6 / 10);
    if (!key.empty()) Localize(t, key);
    return t;
}

engine::gui::Image& Icon(GameObject& parent, engine::Vector2 pos, float size, engine::Color tint,
                         engine::gui::SpriteAtlas* atlas, const std::string& sprite,
                         const std::string& glyph) {
    auto& img = Box(parent, "Icon", pos, {size, size}, tint, atlas, sprite);
    img.raycastTarget = false;
    if (img.sprite) {
        img.color = engine::Color::White();
    } else if (!glyph.empty()) {
        img.color = engine::Color{0, 0, 0, 0};  // the glyph is the picture
        // A size of 100 gives a 130 box and a 90 font. Best fit is turned off below so the glyph
        // keeps that size and may overflow.
        auto& g = Label(img.gameObject(), "Glyph", {0, 0}, {size * 1.3f, size * 1.3f},
                        static_cast<int>(size * 0.9f), "");
        g.text = glyph;
        g.color = tint;
        g.resizeTextForBestFit = false;
        g.horizontalOverflow = engine::gui::HorizontalWrapMode::Overflow;
    }
    return img;
}

void PaintIcon(engine::gui::Image& icon, const std::shared_ptr<engine::gui::Sprite>& sprite,
               engine::Color tint) {
    // Found by the name Icon() gives it, so the two must stay the same.
    engine::Transform* glyph = icon.transform().Find("Glyph");
    if (sprite) {
        icon.sprite = sprite;
        icon.color = engine::Color::White();
        if (glyph) glyph->gameObject().SetActive(false);
        return;
    }
    if (glyph) {
        icon.color = engine::Color{0, 0, 0, 0};
        if (auto* t = glyph->gameObject().GetComponent<engine::gui::Text>()) t->color = tint;
    } else {
        // Without a glyph the image itself carries the tint.
        icon.color = tint;
    }
}

engine::gui::Button& Pill(GameObject& parent, const std::string& name, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color color, const std::string& key, int fontSize,
                          engine::gui::SpriteAtlas* atlas, const std::string& sprite) {
    // The button's object holds its shadow and face, so hiding it hides both.
    auto& root = Rect(parent, name, pos, size);
    ShadowFor(root.gameObject(), {0, 0}, size, atlas, sprite);
    auto& face = Box(root.gameObject(), "Face", {0, 0}, size, color, atlas, sprite);
    auto& b = root.gameObject().AddComponent<engine::gui::Button>();
    // The root has no image of its own. The face is the graphic that takes taps, as shadow and
    // label have raycastTarget off.
    b.targetGraphic = face;
    if (!key.empty()) Label(root.gameObject(), "Label", {0, 0}, {size.x - 30, size.y - 10}, fontSize, key);
    return b;
}

engine::gui::Button& HiddenButton(GameObject& parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size) {
    // The image is fully transparent but keeps its raycastTarget, which gives the button an area
    // to be tapped.
    auto& img = Box(parent, name, pos, size, {0, 0, 0, 0});
    return img.gameObject().AddComponent<engine::gui::Button>();
}

}  // namespace home_style
