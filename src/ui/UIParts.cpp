/*
 * Small shared helpers for looking up, filling and placing interface parts; those that take
 * pointers accept null.
 */
#include "ui/UIParts.h"

#include <algorithm>

#include "ui/UIBuild.h"

namespace ui_parts {

// A null parent and a path that is not found both give an empty Ref.
engine::Ref<engine::GameObject> ChildObject(const engine::Transform* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
}

void SetText(engine::gui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    // Reads the position first so that x and z are kept.
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, y, p.z});
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Any other currency, NONE included, gives false.
bool IsHeaderCurrency(Currency currency) {
    return currency == Currency::GOLD || currency == Currency::DIAMOND || currency == Currency::LIVE;
}

void PlaceAt(engine::Component& part, float x, float y) {
    part.transform().SetLocalPosition({x, y, 0});
}

// Returns the same image, so the call can be wrapped around a Panel and passed on to PlaceAt.
engine::gui::Image& PassTouches(engine::gui::Image& image) {
    image.raycastTarget = false;
    return image;
}

engine::gui::Text& LeftLabel(engine::GameObject& parent, const char* name, engine::Vector2 size, int fontSize,
                             const char* text) {
    engine::gui::Text& label = UIBuild::Label(parent, name, size, fontSize, text);
    // Label centres its text, so the alignment is changed afterwards.
    label.alignment = engine::render::TextAnchor::MiddleLeft;
    return label;
}

}  // namespace ui_parts
