#pragma once
// Reuses copies of template objects instead of creating and destroying them. Copies waiting
// in a pool are inactive children of the pool object; spawned copies are active wherever the
// caller put them. The pool object belongs to its scene: a scene load destroys it with every
// waiting copy, and the next use builds a fresh one.
//
// Every record holds a Ref, so a copy destroyed elsewhere (say, with its parent) is dropped
// from the records: it is never counted, handed out again or moved.

#include <cstdint>
#include <deque>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

enum class StartupPoolMode { OnCreate = 0, OnFirstFrame = 1, CallManually = 2 };

class ObjectPool : public engine::Component {
public:
    struct StartupPool {
        int size = 0;
        engine::Ref<engine::GameObject> prefab;
    };

    ObjectPool() = default;
    // A copy of a pool object must not share its records.
    ObjectPool(const ObjectPool&) = delete;
    ~ObjectPool() override = default;

    // Settings of a pool placed in a scene; a pool made on demand has no start-up pools.
    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreate;
    std::vector<StartupPool> startupPools;
    bool startupPoolsCreated = false;

    // The pool of the current scene: the known one, else the first found, else a new
    // object "ObjectPool" at the scene root.
    static ObjectPool& instance();

    // Registers a template and fills its pool; a template already registered is left alone.
    static void CreatePool(engine::GameObject* prefab, int initialPoolSize);

    // An active copy under parent at this local pose, scale 1. A template that was never
    // registered gives a plain copy that is not recorded. nullptr (logged) without a template.
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                                     engine::Vector3 position, engine::Quaternion rotation);
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Vector3 position,
                                     engine::Quaternion rotation);
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                                     engine::Vector3 position);
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Vector3 position);
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent);
    static engine::GameObject* Spawn(engine::GameObject* prefab);

    // Puts a spawned copy back in its pool; anything else is moved under the pool and destroyed.
    static void Recycle(engine::GameObject* obj);
    static void Recycle(engine::GameObject* obj, engine::GameObject* prefab);
    static void RecycleAll(engine::GameObject* prefab);
    static void RecycleAll();

    static bool IsSpawned(engine::GameObject* obj);
    static int CountPooled(engine::GameObject* prefab);
    static int CountSpawned(engine::GameObject* prefab);
    static int CountAllPooled();
    // Fill list (cleared first unless appendList) with the live copies, oldest spawn first.
    static std::vector<engine::GameObject*>& GetPooled(engine::GameObject* prefab,
                                                       std::vector<engine::GameObject*>& list,
                                                       bool appendList = false);
    static std::vector<engine::GameObject*> GetPooled(engine::GameObject* prefab);
    static std::vector<engine::GameObject*>& GetSpawned(engine::GameObject* prefab,
                                                        std::vector<engine::GameObject*>& list,
                                                        bool appendList = false);
    static std::vector<engine::GameObject*> GetSpawned(engine::GameObject* prefab);

    // Creates every pool of startupPools, once.
    static void CreateStartupPools();

protected:
    // When created: becomes the known pool; with OnCreate, makes the start-up pools.
    void Awake() override;
    // First frame: with OnFirstFrame, makes the start-up pools.
    void Start() override;

private:
    struct PoolRecord {
        engine::Ref<engine::GameObject> prefab;
        std::deque<engine::Ref<engine::GameObject>> copies;
    };
    struct SpawnRecord {
        engine::Ref<engine::GameObject> copy;
        engine::Ref<engine::GameObject> prefab;
        std::uint64_t serial = 0;  // spawn order, for stable listings
    };
    using Key = const engine::GameObject*;

    // Records are keyed by address, but an address can be reused by a newer object: a record
    // counts only while its Ref still points at that very object.
    PoolRecord* FindPool(Key prefab);
    SpawnRecord* FindSpawned(Key obj);
    void PruneCopies(PoolRecord& pool);
    void PruneSpawned();
    void PrunePools();
    std::vector<engine::GameObject*> SpawnedOf(Key prefab);  // live copies, oldest first
    void Place(engine::GameObject& copy, engine::Transform* parent, engine::Vector3 position,
               engine::Quaternion rotation);
    void Discard(engine::GameObject& obj);

    std::unordered_map<Key, PoolRecord> pooledObjects;
    std::unordered_map<Key, SpawnRecord> spawnedObjects;
    std::uint64_t nextSerial_ = 1;
    std::size_t pruneSpawnedAt_ = 64;  // amortized clean-up of records of destroyed copies

    static inline engine::Ref<ObjectPool> _instance;
};

// The pool's operations on components: a caller passes its own component type T and gets
// T back. T may also be engine::GameObject itself.
class ObjectPoolExtensions {
public:
    template <class T>
    static void CreatePool(T* prefab, int initialPoolSize = 0) {
        ObjectPool::CreatePool(ObjectOf(prefab), initialPoolSize);
    }

    template <class T>
    static T* Spawn(T* prefab, engine::Transform* parent, engine::Vector3 position,
                    engine::Quaternion rotation) {
        return As<T>(ObjectPool::Spawn(ObjectOf(prefab), parent, position, rotation));
    }
    template <class T>
    static T* Spawn(T* prefab, engine::Vector3 position, engine::Quaternion rotation) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    template <class T>
    static T* Spawn(T* prefab, engine::Transform* parent, engine::Vector3 position) {
        return Spawn(prefab, parent, position, engine::Quaternion::Identity());
    }
    template <class T>
    static T* Spawn(T* prefab, engine::Vector3 position) {
        return Spawn(prefab, nullptr, position, engine::Quaternion::Identity());
    }
    template <class T>
    static T* Spawn(T* prefab, engine::Transform* parent) {
        return Spawn(prefab, parent, engine::Vector3::Zero(), engine::Quaternion::Identity());
    }
    template <class T>
    static T* Spawn(T* prefab) {
        return Spawn(prefab, nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity());
    }

    template <class T>
    static void Recycle(T* obj) {
        ObjectPool::Recycle(ObjectOf(obj));
    }
    template <class T>
    static void RecycleAll(T* prefab) {
        ObjectPool::RecycleAll(ObjectOf(prefab));
    }
    template <class T>
    static int CountPooled(T* prefab) {
        return ObjectPool::CountPooled(ObjectOf(prefab));
    }
    template <class T>
    static int CountSpawned(T* prefab) {
        return ObjectPool::CountSpawned(ObjectOf(prefab));
    }

    template <class T>
    static std::vector<T*>& GetPooled(T* prefab, std::vector<T*>& list, bool appendList = false) {
        return Convert(ObjectPool::GetPooled(ObjectOf(prefab)), list, appendList);
    }
    template <class T>
    static std::vector<T*> GetPooled(T* prefab) {
        std::vector<T*> list;
        return GetPooled(prefab, list);
    }
    template <class T>
    static std::vector<T*>& GetSpawned(T* prefab, std::vector<T*>& list, bool appendList = false) {
        return Convert(ObjectPool::GetSpawned(ObjectOf(prefab)), list, appendList);
    }
    template <class T>
    static std::vector<T*> GetSpawned(T* prefab) {
        std::vector<T*> list;
        return GetSpawned(prefab, list);
    }

private:
    template <class T>
    static engine::GameObject* ObjectOf(T* c) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return c;
        else
            return c ? &c->gameObject() : nullptr;
    }
    template <class T>
    static T* As(engine::GameObject* go) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return go;
        else
            return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static std::vector<T*>& Convert(const std::vector<engine::GameObject*>& objects, std::vector<T*>& list,
                                    bool appendList) {
        if (!appendList) list.clear();
        for (engine::GameObject* go : objects)
            if (T* t = As<T>(go)) list.push_back(t);
        return list;
    }
};
