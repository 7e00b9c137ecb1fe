#pragma once
// Built-in resources by path: prefab templates made by registered builders, and text assets
// read from the assets folder ("Text/<name>.<ext>") or registered in code.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Resources {
public:
    // The builder fills the template's root (already named after the last path piece).
    using PrefabBuilder = std::function<void(GameObject& root)>;
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    // Same, with a RectTransform root, for prefabs that live on a canvas.
    static void RegisterUIPrefab(const std::string& path, PrefabBuilder builder);
    static bool HasPrefab(const std::string& path);
    // The template, built on first use in this world; nullptr (logged) when unknown.
    static GameObject* LoadPrefab(const std::string& path);

    // A text asset by name: registered text first, then assets/Text/<name> with .txt, .csv,
    // .json or no extension. Nothing when absent.
    static std::optional<std::string> LoadText(const std::string& name);
    static void RegisterText(const std::string& name, std::string text);
    static void ClearRegisteredTexts();
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
