/*
 * Builds the basic interface objects that prefab builders put together. Rect creates a named child
 * of a given size, and Stretch, Panel and Label add anchors, an image or a text to it; ButtonBox
 * combines a Panel with an optional Label. The helpers return references to what they made, so
 * callers can go on adjusting it. Panel also remembers across calls whether the sprite atlas could
 * be loaded.
 */
#include "ui/UIBuild.h"

#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/SpriteAtlas.h"

using engine::GameObject;
using engine::gui::RectTransform;

// The cast is unchecked: the object must have been created with a RectTransform, as Rect does.
// PopupRoot tests the type first because its root comes from outside.
RectTransform& UIBuild::RectOf(GameObject& go) {
    return static_cast<RectTransform&>(go.transform());
}

GameObject* UIBuild::OnOwnCanvas(const std::string& prefabPath, const std::string& canvasName,
                                 int sortingOrder) {
    // Loaded before the canvas is created, so a missing prefab leaves no empty canvas behind.
    GameObject* tpl = engine::Resources::LoadPrefab(prefabPath);
    if (!tpl) return nullptr;
    auto& canvasGo = GameObject::CreateWith<RectTransform>(canvasName);
    canvasGo.AddComponent<engine::gui::Canvas>().sortingOrder = sortingOrder;
    engine::Instantiate(*tpl, &canvasGo.transform(), false);
    return &canvasGo;
}

RectTransform& UIBuild::Rect(GameObject& parent, const std::string& name, engine::Vector2 size) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent.transform());
    auto& rt = RectOf(go);
    rt.sizeDelta = size;
    return rt;
}

RectTransform& UIBuild::Stretch(GameObject& parent, const std::string& name) {
    auto& rt = Rect(parent, name, {0, 0});
    UIRectExtensions::SetAnchor(rt, AnchorPresets::StretchAll);
    // With stretched anchors sizeDelta is the difference from the parent's size, so zero means
    // exactly as large as the parent.
    rt.sizeDelta = {0, 0};
    return rt;
}

void UIBuild::PopupRoot(GameObject& root) {
    if (auto* rt = dynamic_cast<RectTransform*>(&root.transform())) {
        UIRectExtensions::SetAnchor(*rt, AnchorPresets::StretchAll);
        rt->sizeDelta = {0, 0};
    }
    // A dim backdrop under the window takes every touch outside it.
    auto& dim = Stretch(root, "Dim");
    dim.gameObject().AddComponent<engine::gui::Image>().color = kDim;
}

engine::gui::Image& UIBuild::Panel(GameObject& parent, const std::string& name, engine::Vector2 size,
                                   engine::Color color, const std::string& sprite) {
    auto& img = Rect(parent, name, size).gameObject().AddComponent<engine::gui::Image>();
    img.color = color;
    if (!sprite.empty()) {
        // Until the art lands there is no atlas: look once, then draw plain shapes quietly.
        static bool noAtlas = false;
        auto atlas = noAtlas ? nullptr : engine::gui::SpriteAtlas::Load("UI");
        // One failed load is remembered for the rest of the run, and later panels keep their flat
        // colour without trying again.
        noAtlas = !atlas;
        // A name the atlas does not have leaves the image as a flat shape in the asked colour.
        if (auto found = atlas ? atlas->GetSprite(sprite) : nullptr) {
            // The picture carries its own colours; the asked colour only keeps its alpha.
            img.sprite = found;
            img.color = {1, 1, 1, color.a};
            if (found->border.left > 0 || found->border.top > 0) img.type = engine::gui::Image::Type::Sliced;
        }
    }
    return img;
}

engine::gui::Text& UIBuild::Label(GameObject& parent, const std::string& name, engine::Vector2 size,
                                  int fontSize, const std::string& text) {
    auto& t = Rect(parent, name, size).gameObject().AddComponent<engine::gui::Text>();
    t.fontSize = fontSize;
    t.text = text;
    t.color = kLabel;
    t.alignment = engine::render::TextAnchor::MiddleCenter;
    // A caption lies over its button's image, so it must let the press through to it.
    t.raycastTarget = false;
    return t;
}

engine::gui::Button& UIBuild::ButtonBox(GameObject& parent, const std::string& name, engine::Vector2 size,
                                        const std::string& sprite, const std::string& caption) {
    auto& img = Panel(parent, name, size, kButton, sprite);
    auto& b = img.gameObject().AddComponent<engine::gui::Button>();
    // The child name "Text" is relied on by callers that restyle the caption afterwards.
    if (!caption.empty()) Label(img.gameObject(), "Text", size, 50, caption);
    return b;
}
