#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

// Small helpers the prefab builders of the interface share: plain shapes and colours on the
// 1080x1920 canvas until the art lands.
class UIBuild {
public:
    static constexpr engine::Color kDim{0, 0, 0, 0.6f};
    static constexpr engine::Color kPanel{0.13f, 0.15f, 0.24f, 1};
    static constexpr engine::Color kButton{0.98f, 0.62f, 0.16f, 1};
    static constexpr engine::Color kLabel{1, 1, 1, 1};

    static engine::gui::RectTransform& Rect(engine::GameObject& parent, const std::string& name,
                                            engine::Vector2 size);
    static engine::gui::RectTransform& Stretch(engine::GameObject& parent, const std::string& name);
    // The root of a popup template: stretched over the popup layer.
    static void PopupRoot(engine::GameObject& root);
    // An image; the sprite comes from the interface atlas when it has one of that name.
    static engine::gui::Image& Panel(engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 size, engine::Color color,
                                     const std::string& sprite = {});
    static engine::gui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                    int fontSize, const std::string& text = {});
    static engine::gui::Button& ButtonBox(engine::GameObject& parent, const std::string& name,
                                          engine::Vector2 size, const std::string& sprite,
                                          const std::string& caption = {});
    static engine::gui::RectTransform& RectOf(engine::GameObject& go);
    // A window of its own in the scene: a copy of the prefab under a new canvas of this name and
    // sorting order. Returns the canvas, or null (and adds nothing) when there is no such prefab.
    static engine::GameObject* OnOwnCanvas(const std::string& prefabPath, const std::string& canvasName,
                                           int sortingOrder);
};
