#pragma once
// What the receive popups and the mystery box share: the reward slot (icon and amount), the
// won icons flying to the header, the prize growing in, and their dim template.

#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Graphic.h"
#include "ui/AniFade.h"
#include "ui/ShopLook.h"

class PopupUI;

namespace receive_popup {

// The popup settings both receive popups start with: a fade in, destroyed on close.
void Configure(PopupUI& popup);
// The window's own image is the dim backdrop: it stays put while the rest fades.
void KeepBackdropDim(engine::Transform& window, AniFade* fade);

// A reward icon's square side by currency; each popup has its own.
struct IconSizes {
    float gold = 80;
    float diamond = 80;
    float live = 80;
    float note = 150;
};
// A reward icon from currency_look::kRewardIcons at the popup's sizes; false (the template's icon
// kept) for other currencies.
bool PaintIcon(engine::gui::Image& icon, Currency currency, const IconSizes& sizes);
// A reward slot: its "Icon" for currency and its "Value" text.
void ShowAmount(engine::Transform& slot, Currency currency, const std::string& value, const IconSizes& sizes);

// count icons of currency from icon to the header, 0.1 s apart, run by host; nothing for a
// currency without a header bar.
void FlyIcons(engine::Component& host, engine::Transform& icon, Currency currency, int count);

// After wait, the targets grow from nothing to full size over 0.3 s.
engine::Routine GrowIn(float wait, std::vector<engine::Ref<engine::Transform>> targets);

// A receive template: the stretched root with its dim "Window", the panel of this size, the
// "Congratulations" title at titleY and the star "Effect" at effectPos. Returns the window.
engine::GameObject& Template(engine::GameObject& root, engine::Vector2 panel, float titleY,
                             engine::Vector2 effectPos);

}  // namespace receive_popup
