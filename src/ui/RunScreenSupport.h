#pragma once
// Small helpers the results, revive and pause screens share: children by path, show and hide,
// the save, sprites of the interface atlas.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"
#include "ui/UIParts.h"

class PlayerData;

namespace run_screens {

// Background shades while the art has no picture for them.
inline constexpr engine::Color kWinTint{0.16f, 0.11f, 0.32f, 0.97f};
inline constexpr engine::Color kLoseTint{0.09f, 0.1f, 0.2f, 0.97f};

engine::GameObject* ObjectAt(engine::Transform& root, const char* path);
engine::gui::Text* TextAt(engine::Transform& root, const char* path);
engine::gui::Image* ImageAt(engine::Transform& root, const char* path);
engine::gui::Button* ButtonAt(engine::Transform& root, const char* path);

using ui_parts::SetText;
using ui_parts::Show;

// The player's save, or nullptr (logged once) when none was loaded.
PlayerData* Save();
bool IsUnlocked(const std::string& path);
// A sprite of the interface atlas; nullptr until the atlas has it.
std::shared_ptr<engine::gui::Sprite> UISprite(const std::string& name);
void Click(const std::string& name);  // analytics of a button
void OpenCurrencyShop(int currency);  // the currency shop, or a log line while there is none
void LoadLevel(const std::string& scene);

}  // namespace run_screens
