#pragma once
// The home screen's look, shared by its builders (the scene, the settings panel, the language
// and credits popups): one palette and a few building blocks on the 1080x1920 canvas. A
// sprite name is used when an atlas has it; until the art lands the same blocks draw as plain
// shapes with a soft shadow and a glyph for each icon.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/gui/Text.h"

namespace home_style {

inline constexpr engine::Color kSky{0.10f, 0.08f, 0.22f, 1};
inline constexpr engine::Color kSkyLow{0.22f, 0.10f, 0.32f, 1};
inline constexpr engine::Color kCard{0.17f, 0.16f, 0.33f, 0.96f};
inline constexpr engine::Color kCardLight{0.24f, 0.23f, 0.44f, 1};
inline constexpr engine::Color kShadow{0, 0, 0, 0.35f};
inline constexpr engine::Color kBar{0.07f, 0.06f, 0.16f, 0.97f};
inline constexpr engine::Color kOrange{1.00f, 0.60f, 0.16f, 1};
inline constexpr engine::Color kPink{0.98f, 0.30f, 0.52f, 1};
inline constexpr engine::Color kCyan{0.22f, 0.78f, 0.96f, 1};
inline constexpr engine::Color kGreen{0.32f, 0.84f, 0.50f, 1};
inline constexpr engine::Color kViolet{0.62f, 0.42f, 0.98f, 1};
inline constexpr engine::Color kGold{1.00f, 0.82f, 0.25f, 1};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kTextDim{0.72f, 0.72f, 0.86f, 1};

// The atlas of the interface service when it has one, else the shared "UI" atlas, else none.
engine::gui::SpriteAtlas* SharedAtlas();
std::shared_ptr<engine::gui::Sprite> SpriteOf(engine::gui::SpriteAtlas* atlas, const std::string& name);

engine::gui::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                 engine::Vector2 size);
// Sets the anchors; the rectangle is then placed by anchoredPosition alone (the layout pass
// would otherwise take a stale localPosition over it).
void Anchor(engine::gui::RectTransform& rt, engine::Vector2 min, engine::Vector2 max);
// Stretched over the parent.
engine::gui::RectTransform& Fill(engine::GameObject& parent, const std::string& name);
// An image at pos; sprite from atlas when it has it.
engine::gui::Image& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, engine::Color color, engine::gui::SpriteAtlas* atlas = nullptr,
                        const std::string& sprite = {});
// A soft shadow under a box that is about to be made at pos (made first, so it draws below).
// A picture from the atlas brings its own shadow: then nothing is made.
void ShadowFor(engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size,
               engine::gui::SpriteAtlas* atlas = nullptr, const std::string& sprite = {});
// A text; with a key it follows the language (LocalizedText), else it shows text.
engine::gui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size, int fontSize, const std::string& key,
                         engine::render::TextAnchor align = engine::render::TextAnchor::MiddleCenter);
// Binds an existing text to a language key.
void Localize(engine::gui::Text& text, const std::string& key);
// An icon image named "Icon": the sprite when the atlas has it, else a glyph ("Glyph") in tint.
engine::gui::Image& Icon(engine::GameObject& parent, engine::Vector2 pos, float size, engine::Color tint,
                         engine::gui::SpriteAtlas* atlas, const std::string& sprite,
                         const std::string& glyph);
// A button whose object holds a shadow, its face ("Face", the tinted graphic) and a caption
// "Label" bound to key.
engine::gui::Button& Pill(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color color, const std::string& key,
                          int fontSize = 50, engine::gui::SpriteAtlas* atlas = nullptr,
                          const std::string& sprite = {});
// Paints an icon made by Icon(): the sprite when there is one, else the glyph takes the tint.
void PaintIcon(engine::gui::Image& icon, const std::shared_ptr<engine::gui::Sprite>& sprite,
               engine::Color tint);
// An invisible button over an area (hidden tap counters).
engine::gui::Button& HiddenButton(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size);

}  // namespace home_style
