#pragma once
// The world owns every game object, runs the frame and keeps the routines and scenes.
// One world exists at a time; the static API (GameObject::Create, Destroy, Time, ...) uses it.
//
// Frame order: main-thread queue and input, fixed steps (FixedUpdate, then physics after each),
// Start of new components, Update, routines, LateUpdate, deferred destroys, scene load, render.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

enum class FramePhase { Input, AfterFixedStep, BeforeUpdate, Render, EndOfFrame };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists() { return current_ != nullptr; }

    // Runs one frame of dt seconds of real time.
    void Frame(double dt);

    // Engine services hook into the frame here (input, physics, network polling, render).
    using SystemId = std::uint64_t;
    SystemId AddSystem(FramePhase phase, std::function<void()> fn);
    void RemoveSystem(SystemId id);

    // Runs fn on the main thread at the start of the next frame. Safe from any thread.
    void Post(std::function<void()> fn);

    // Scenes.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Loads at the end of this frame: every object not kept across loads goes first.
    void LoadScene(const std::string& name);
    // Loads now; used before the first frame.
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    std::function<void(const std::string&)> onSceneLoaded;

    // Building: while a build runs, Awake/OnEnable of new components wait until it ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Prefab templates live outside the scene: never updated, awakened or destroyed by loads.
    GameObject& CreateAsset(std::string name);
    template <class T>
    GameObject& CreateAssetWith(std::string name) {
        BeginBuild();
        assetMode_ = true;
        GameObject& go = GameObject::CreateWith<T>(std::move(name));
        assetMode_ = false;
        EndBuildAsset();
        return go;
    }

    GameObject& Clone(const GameObject& original, Transform* parent, bool worldPositionStays);
    void RequestDestroy(Object* obj);
    void MarkPersistent(GameObject& go);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int RootIndex(const GameObject& go) const;
    // Routines still running.
    std::size_t routineCount() const;

    // Called by the object model.
    GameObject& AddObject(std::unique_ptr<GameObject> go, Transform* parent);
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& go, bool wasActiveInHierarchy);
    void OnHierarchyChanged(GameObject& go, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component& c);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Component& owner);

private:
    struct RoutineEntry {
        Component* owner;
        detail::RoutineCoro coro;
        std::uint64_t id;
        bool stopped = false;
        bool running = false;
    };
    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void()> fn;
    };

    void RunPhase(FramePhase phase);
    void RunMainThreadQueue();
    void FixedSteps();
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    void TickRoutines();
    void FlushDestroys();
    void DoSceneLoad(const std::string& name);
    class CloneMap;
    static void CloneTree(const GameObject& src, Transform* parent, CloneMap& map, GameObject*& outRoot);
    void EndBuildAsset();

    void Activate(GameObject& go);    // Awake/OnEnable down a subtree that became active
    void Deactivate(GameObject& go);  // OnDisable down a subtree, stopping its routines
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> comps);
    template <class Fn>
    void ForEachActiveComponent(Fn fn);

    static inline World* current_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> assets_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Object*> destroyQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<System> systems_;
    SystemId nextSystemId_ = 1;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> mainQueue_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    int buildDepth_ = 0;
    bool assetMode_ = false;
    bool tearingDown_ = false;

    friend class GameObject;
};

// The first component of type T on an active object, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto& go : World::Current().objects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& go : World::Current().objects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
