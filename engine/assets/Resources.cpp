/*
 * Keeps prefab builders and registered texts in one process-wide registry and turns them into
 * templates and strings on demand. Registering a prefab stores just its builder; the first load in
 * a world runs it on a new asset object and caches the result for later loads. When the current
 * world changes, the cached templates are dropped while builders and texts stay. Texts are looked
 * up in the registry first and then on disk, where a file is read again at each load.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"

namespace engine {

namespace {
struct Registry {
    std::map<std::string, Resources::PrefabBuilder> builders;
    std::map<std::string, bool> rectRoots;  // interface prefabs: the root is a RectTransform
    std::map<std::string, std::string> texts;
    // Templates belong to one world; a new world builds them again.
    World* templatesWorld = nullptr;
    // Refs: a new world can sit at the address of the last one, so a template is trusted only
    // while it is alive.
    std::map<std::string, Ref<GameObject>> templates;
};
// The registry is made on the first call, so code that registers during static initialisation
// finds it ready.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

// Registering a path again also forgets its root kind and its template, so the next load uses the
// new builder.
void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    Reg().builders[path] = std::move(builder);
    Reg().rectRoots.erase(path);
    Reg().templates.erase(path);
}

void Resources::RegisterUIPrefab(const std::string& path, PrefabBuilder builder) {
    RegisterPrefab(path, std::move(builder));
    // Must follow RegisterPrefab, which erases this flag.
    Reg().rectRoots[path] = true;
}

bool Resources::HasPrefab(const std::string& path) {
    return Reg().builders.count(path) != 0;
}

GameObject* Resources::LoadPrefab(const std::string& path) {
    auto& r = Reg();
    World& world = World::Current();
    if (r.templatesWorld != &world) {
        r.templates.clear();
        r.templatesWorld = &world;
    }
    // A template destroyed in the meantime leaves an empty Ref, and the code goes on to build it
    // anew.
    if (auto it = r.templates.find(path); it != r.templates.end() && it->second) return it->second.get();
    auto b = r.builders.find(path);
    if (b == r.builders.end()) {
        Log("Resources: no prefab at " + path);
        return nullptr;
    }
    // "UI/Menu/Button" gives "Button". Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    GameObject& root =
        r.rectRoots.count(path) ? world.CreateAssetWith<gui::RectTransform>(name) : world.CreateAsset(name);
    world.BeginBuild();
    try {
        b->second(root);
    } catch (...) {
        // EndBuild has to match BeginBuild even when the builder throws.
        world.EndBuild();
        throw;
    }
    world.EndBuild();
    // Stored after the builder has succeeded, so a failed build is not cached and the next load
    // tries again.
    r.templates[path] = Ref<GameObject>(&root);
    return &root;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (auto it = Reg().texts.find(name); it != Reg().texts.end()) return it->second;
    std::string base = PathCombine(PathCombine(Application::assetsPath(), "Text"), name);
    // The order decides when several files share a name: .txt wins over .csv, and the bare name
    // comes last.
    for (const char* ext : {".txt", ".csv", ".json", ""}) {
        if (auto t = ReadTextFile(base + ext)) return t;
    }
    return std::nullopt;
}

void Resources::RegisterText(const std::string& name, std::string text) {
    Reg().texts[name] = std::move(text);
}
void Resources::ClearRegisteredTexts() {
    Reg().texts.clear();
}

}  // namespace engine
