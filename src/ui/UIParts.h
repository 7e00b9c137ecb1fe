#pragma once
// Small helpers every screen uses on its parts: children by path, show and hide, texts, and
// the few placing shortcuts of the prefab builders. Everything takes a missing part quietly.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

namespace ui_parts {

// The T on the child at path below parent, or null.
template <class T>
T* ComponentAt(const engine::Transform* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// The same, held as a reference that notices the part's death.
template <class T>
engine::Ref<T> ChildOf(const engine::Transform* parent, std::string_view path) {
    return engine::Ref<T>(ComponentAt<T>(parent, path));
}

engine::Ref<engine::GameObject> ChildObject(const engine::Transform* parent, std::string_view path);

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& part) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return part.get();
    else
        return part ? &part->gameObject() : nullptr;
}

template <class T>
void Show(const engine::Ref<T>& part, bool on) {
    if (engine::GameObject* go = ObjectOf(part)) go->SetActive(on);
}
inline void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

// Switched on itself (a hidden parent does not count).
template <class T>
bool Shown(const engine::Ref<T>& part) {
    engine::GameObject* go = ObjectOf(part);
    return go && go->activeSelf();
}

// Switched on, and so are all its parents.
template <class T>
bool Visible(const engine::Ref<T>& part) {
    engine::GameObject* go = ObjectOf(part);
    return go && go->activeInHierarchy();
}

void SetText(engine::gui::Text* text, const std::string& value);
inline void SetText(const engine::Ref<engine::gui::Text>& text, const std::string& value) {
    SetText(text.get(), value);
}

// The same scale on every axis.
template <class T>
void SetScale(const engine::Ref<T>& part, float scale) {
    if (engine::GameObject* go = ObjectOf(part)) go->transform().SetLocalScale({scale, scale, scale});
}

// Moves the part up or down; x and z stay.
void SetLocalY(engine::Transform* t, float y);
inline void SetLocalY(const engine::Ref<engine::Transform>& t, float y) {
    SetLocalY(t.get(), y);
}

// An id list of the save (unlocked balls, claimed rewards) holds id.
bool Contains(const std::vector<int>& ids, int id);
// Gold, diamonds and lives: the currencies the header counts.
bool IsHeaderCurrency(Currency currency);

// Prefab builders: a local position on the layer's plane, and art that lets touches through.
void PlaceAt(engine::Component& part, float x, float y);
engine::gui::Image& PassTouches(engine::gui::Image& image);
// A label whose text starts at its left edge.
engine::gui::Text& LeftLabel(engine::GameObject& parent, const char* name, engine::Vector2 size, int fontSize,
                             const char* text = "");

}  // namespace ui_parts
