#pragma once
// Layout helpers of the results, revive and pause templates (on top of UIBuild): placed
// pieces, localized captions.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

namespace run_layout {

inline constexpr engine::Color kGold{1, 0.82f, 0.2f, 1};
inline constexpr engine::Color kDiamond{0.35f, 0.8f, 1, 1};
inline constexpr engine::Color kVideo{0.98f, 0.3f, 0.45f, 1};
inline constexpr engine::Color kGreen{0.3f, 0.82f, 0.45f, 1};
inline constexpr engine::Color kSoft{1, 1, 1, 0.7f};

engine::gui::Image& PanelAt(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                            engine::Vector2 size, engine::Color color, const std::string& sprite = {});
engine::gui::Text& LabelAt(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                           engine::Vector2 size, int fontSize, const std::string& text = {});
// A button whose caption is the language table's text of key (kept in step with the language).
engine::gui::Button& ButtonAt(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                              engine::Vector2 size, const std::string& sprite, const std::string& key,
                              engine::Color color);
// The text of key now and after every language change.
void Localize(engine::gui::Text& text, const std::string& key);

}  // namespace run_layout
