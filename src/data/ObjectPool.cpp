/*
 * Reuses game objects instead of creating and destroying them. CreatePool fills a queue with
 * inactive copies of a template; Spawn takes one from it, places it and records which template it
 * came from; Recycle uses that record to put it back. A template without a pool still spawns, but
 * its copies are untracked and are destroyed when recycled. Records are keyed by object address
 * and hold references beside the key, so entries of dead objects are found and dropped when they
 * are next looked at. The static calls work on one shared pool object, created on demand.
 */
#include "data/ObjectPool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Destroy is deferred to the end of the frame; a copy that is already going counts as gone.
bool Alive(const Ref<GameObject>& r) {
    return r && !r->IsDestroying();
}
bool Alive(const GameObject* go) {
    return go && !go->IsDestroying();
}

// Restores a template's active flag however the fill ends.
class KeepActive {
public:
    // Reads the flag on construction, so it must be declared before the template is switched off.
    explicit KeepActive(GameObject& go) : go_(go), was_(go.activeSelf()) {}
    ~KeepActive() {
        // A destructor that throws while another exception unwinds would end the program.
        try {
            go_.SetActive(was_);
        } catch (const std::exception& e) {  // a hook of the template failed; never throw from here
            engine::Log("ObjectPool: " + go_.name() + ": " + e.what());
        }
    }
    KeepActive(const KeepActive&) = delete;
    KeepActive& operator=(const KeepActive&) = delete;

private:
    GameObject& go_;
    bool was_;
};

}  // namespace

ObjectPool& ObjectPool::instance() {
    // A pool object that is being destroyed is passed over, so that no copies are hung under it.
    if (ObjectPool* known = _instance.get(); known && !known->IsDestroying()) return *known;
    if (ObjectPool* found = engine::FindObjectOfType<ObjectPool>()) {
        _instance = found;
        return *found;
    }
    GameObject& go = GameObject::Create("ObjectPool");
    go.transform().SetLocalPosition(Vector3::Zero());
    go.transform().SetLocalRotation(Quaternion::Identity());
    go.transform().SetLocalScale(Vector3::One());
    ObjectPool& pool = go.AddComponent<ObjectPool>();
    // Awake waits while a scene is being built; the pool must be known at once.
    _instance = &pool;
    return pool;
}

void ObjectPool::Awake() {
    _instance = this;
    if (startupPoolMode == StartupPoolMode::OnCreate) CreateStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::OnFirstFrame) CreateStartupPools();
}

void ObjectPool::CreateStartupPools() {
    ObjectPool& pool = instance();
    if (pool.startupPoolsCreated) return;
    // Set before the pools are made, so a template hook that leads back here does not make them
    // again.
    pool.startupPoolsCreated = true;
    // CreatePool may add to the list through a template's hooks; walk a copy.
    auto pools = pool.startupPools;
    for (const StartupPool& p : pools) CreatePool(p.prefab.get(), p.size);
}

// ---------------------------------------------------------------- records

ObjectPool::PoolRecord* ObjectPool::FindPool(Key prefab) {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return nullptr;
    // The key is a bare address and says nothing about whether the template still lives; the
    // reference does.
    if (it->second.prefab.get() != prefab) {
        // The template died; its waiting copies are of no use to anyone now.
        for (auto& copy : it->second.copies)
            if (Alive(copy)) engine::Destroy(copy);
        pooledObjects.erase(it);
        return nullptr;
    }
    return &it->second;
}

ObjectPool::SpawnRecord* ObjectPool::FindSpawned(Key obj) {
    auto it = spawnedObjects.find(obj);
    if (it == spawnedObjects.end()) return nullptr;
    // Also catches an address that a new object has taken over from a dead copy: the old record
    // must not pass for the new object's.
    if (!Alive(it->second.copy) || it->second.copy.get() != obj) {
        spawnedObjects.erase(it);
        return nullptr;
    }
    return &it->second;
}

void ObjectPool::PruneCopies(PoolRecord& pool) {
    std::erase_if(pool.copies, [](const Ref<GameObject>& c) { return !Alive(c); });
}

void ObjectPool::PruneSpawned() {
    std::erase_if(spawnedObjects, [](const auto& entry) { return !Alive(entry.second.copy); });
}

void ObjectPool::PrunePools() {
    std::vector<Key> dead;
    for (auto& [key, pool] : pooledObjects) {
        if (pool.prefab.get() != key)
            dead.push_back(key);
        else
            PruneCopies(pool);
    }
    // Done after the walk, because erasing a record inside the loop would invalidate the iterator
    // it stands on.
    for (Key key : dead) FindPool(key);  // drops the record and its copies
}

// Lists the live spawned copies of one template in the order they were spawned, or of every
// template when prefab is null. The result is a separate list, so callers may recycle while
// walking it.
std::vector<GameObject*> ObjectPool::SpawnedOf(Key prefab) {
    PruneSpawned();
    std::vector<const SpawnRecord*> records;
    for (const auto& [key, rec] : spawnedObjects)
        if (!prefab || rec.prefab.get() == prefab) records.push_back(&rec);
    // The map is keyed by address, so its own order says nothing about when a copy was spawned.
    std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<GameObject*> out;
    out.reserve(records.size());
    for (const SpawnRecord* rec : records) out.push_back(rec->copy.get());
    return out;
}

// ---------------------------------------------------------------- operations

void ObjectPool::CreatePool(GameObject* prefab, int initialPoolSize) {
    if (!Alive(prefab)) {
        engine::Log("ObjectPool: CreatePool without a template");
        return;
    }
    ObjectPool& self = instance();
    // An existing pool stays as it is: a second call with a larger size adds no copies.
    if (self.FindPool(prefab)) return;
    PoolRecord& pool = self.pooledObjects[prefab];
    pool.prefab = prefab;
    // An empty pool is still registered. Its template's copies are then tracked by Spawn and kept
    // by Recycle, so the pool grows with use.
    if (initialPoolSize <= 0) return;
    // Copies of an inactive template start inactive, so none of them wakes up yet.
    KeepActive restore(*prefab);
    prefab->SetActive(false);
    while (static_cast<int>(pool.copies.size()) < initialPoolSize)
        pool.copies.emplace_back(engine::Instantiate(*prefab, &self.transform()));
}

void ObjectPool::Place(GameObject& copy, Transform* parent, Vector3 position, Quaternion rotation) {
    Transform& t = copy.transform();
    // The parent comes first, because the position, rotation and scale that follow are local to
    // it.
    t.SetParent(parent, false);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    // Whatever scale the template or the last use had, the copy starts at one.
    t.SetLocalScale(Vector3::One());
    // Last, so that a pooled copy wakes up already in its place.
    copy.SetActive(true);
}

GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent, Vector3 position, Quaternion rotation) {
    if (!Alive(prefab)) {
        engine::Log("ObjectPool: Spawn without a template");
        return nullptr;
    }
    if (parent && parent->gameObject().IsDestroying()) {
        // A child added under a dying parent would outlive it; put the copy at the root.
        engine::Log("ObjectPool: Spawn of " + prefab->name() +
                    " under a destroyed parent; placed at the root");
        parent = nullptr;
    }
    ObjectPool& self = instance();
    PoolRecord* pool = self.FindPool(prefab);
    if (!pool) {
        // No record is made here, so IsSpawned and CountSpawned do not see this copy, and Recycle
        // destroys it.
        GameObject& copy = engine::Instantiate(*prefab, parent);
        self.Place(copy, parent, position, rotation);
        return &copy;
    }

    GameObject* copy = nullptr;
    // Takes the copy that has waited longest. Copies destroyed while waiting are dropped on the
    // way, and the loop may empty the queue without finding one.
    while (!copy && !pool->copies.empty()) {
        Ref<GameObject> next = pool->copies.front();
        pool->copies.pop_front();
        if (Alive(next)) copy = next.get();
    }
    // An exhausted pool is no limit: a new copy is made, and it joins the pool when it is
    // recycled.
    if (!copy) copy = &engine::Instantiate(*prefab, parent);
    self.Place(*copy, parent, position, rotation);

    // Overwrites any stale record a dead copy left at the same address. The serial number keeps
    // the spawn order for SpawnedOf.
    self.spawnedObjects.insert_or_assign(copy, SpawnRecord{copy, prefab, self.nextSerial_++});
    // Copies destroyed without being recycled leave records behind. Clearing them only when the
    // map has grown keeps most spawns cheap: with 20 records left the next clearing is at 64, with
    // 100 left at 200.
    if (self.spawnedObjects.size() >= self.pruneSpawnedAt_) {
        self.PruneSpawned();
        self.pruneSpawnedAt_ = std::max<std::size_t>(64, 2 * self.spawnedObjects.size());
    }
    return copy;
}

GameObject* ObjectPool::Spawn(GameObject* prefab, Vector3 position, Quaternion rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}
GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent, Vector3 position) {
    return Spawn(prefab, parent, position, Quaternion::Identity());
}
GameObject* ObjectPool::Spawn(GameObject* prefab, Vector3 position) {
    return Spawn(prefab, nullptr, position, Quaternion::Identity());
}
GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent) {
    return Spawn(prefab, parent, Vector3::Zero(), Quaternion::Identity());
}
GameObject* ObjectPool::Spawn(GameObject* prefab) {
    return Spawn(prefab, nullptr, Vector3::Zero(), Quaternion::Identity());
}

// The end for an object that no pool takes back. Templates that are assets are refused, since
// destroying one would end all further spawning from it.
void ObjectPool::Discard(GameObject& obj) {
    if (obj.isAsset()) {
        engine::Log("ObjectPool: refused to recycle the template " + obj.name());
        return;
    }
    // Off its parent at once, so a caller that rebuilds a list sees it gone this frame.
    obj.transform().SetParent(&transform(), true);
    engine::Destroy(obj);
}

void ObjectPool::Recycle(GameObject* obj) {
    if (!Alive(obj)) return;  // already gone or going: nothing to move
    ObjectPool& self = instance();
    if (SpawnRecord* rec = self.FindSpawned(obj)) {
        // Read out of the record because the call below erases it. If the template has died, that
        // call finds no pool and discards the copy.
        Ref<GameObject> prefab = rec->prefab;
        Recycle(obj, prefab.get());
        return;
    }
    // An object without a spawn record is destroyed. That includes a copy already waiting in its
    // pool, whose dead entry Spawn later skips.
    self.Discard(*obj);
}

// Returns obj to the pool of the given template. The caller vouches for the pairing: it is not
// compared with the spawn record.
void ObjectPool::Recycle(GameObject* obj, GameObject* prefab) {
    if (!Alive(obj)) return;
    ObjectPool& self = instance();
    // Erased whether or not a pool is found, so a copy is never listed as spawned once it waits or
    // is being destroyed.
    self.spawnedObjects.erase(obj);
    PoolRecord* pool = Alive(prefab) ? self.FindPool(prefab) : nullptr;
    if (!pool) {
        engine::Log("ObjectPool: no pool for " + obj->name() + "; destroyed");
        self.Discard(*obj);
        return;
    }
    pool->copies.emplace_back(obj);
    // Under the pool object the copy no longer depends on its former parent, which may be
    // destroyed while the copy waits.
    obj->transform().SetParent(&self.transform(), true);
    obj->SetActive(false);
}

void ObjectPool::RecycleAll(GameObject* prefab) {
    // SpawnedOf reads null as every template, so without this line a null prefab would gather the
    // copies of all pools.
    if (!prefab) return;
    for (GameObject* copy : instance().SpawnedOf(prefab)) Recycle(copy, prefab);
}

void ObjectPool::RecycleAll() {
    ObjectPool& self = instance();
    // Passes the copy alone, so that each one finds its own template through its record.
    for (GameObject* copy : self.SpawnedOf(nullptr)) Recycle(copy);
}

// ---------------------------------------------------------------- queries

bool ObjectPool::IsSpawned(GameObject* obj) {
    return Alive(obj) && instance().FindSpawned(obj) != nullptr;
}

int ObjectPool::CountPooled(GameObject* prefab) {
    PoolRecord* pool = prefab ? instance().FindPool(prefab) : nullptr;
    if (!pool) return 0;
    // Copies destroyed while waiting stay in the queue until someone looks, so they are cleared
    // before the count.
    instance().PruneCopies(*pool);
    return static_cast<int>(pool->copies.size());
}

int ObjectPool::CountSpawned(GameObject* prefab) {
    if (!prefab) return 0;
    return static_cast<int>(instance().SpawnedOf(prefab).size());
}

int ObjectPool::CountAllPooled() {
    ObjectPool& self = instance();
    // Drops the pools of dead templates as well as single dead copies, so neither is counted.
    self.PrunePools();
    int count = 0;
    for (const auto& [key, pool] : self.pooledObjects) count += static_cast<int>(pool.copies.size());
    return count;
}

std::vector<GameObject*>& ObjectPool::GetPooled(GameObject* prefab, std::vector<GameObject*>& list,
                                                bool appendList) {
    // Cleared before the checks below, so a null or unpooled template gives an empty list, not the
    // caller's old contents.
    if (!appendList) list.clear();
    PoolRecord* pool = prefab ? instance().FindPool(prefab) : nullptr;
    if (!pool) return list;
    instance().PruneCopies(*pool);
    // The copies stay in the pool: these are pointers to waiting, inactive objects, and a later
    // Spawn may hand them out.
    for (const auto& copy : pool->copies) list.push_back(copy.get());
    return list;
}

std::vector<GameObject*> ObjectPool::GetPooled(GameObject* prefab) {
    std::vector<GameObject*> list;
    // The overload returns a reference to the local list; returning by value copies it before the
    // list goes.
    return GetPooled(prefab, list);
}

std::vector<GameObject*>& ObjectPool::GetSpawned(GameObject* prefab, std::vector<GameObject*>& list,
                                                 bool appendList) {
    if (!appendList) list.clear();
    if (!prefab) return list;
    // In spawn order, oldest first, after whatever the list already held when appending.
    for (GameObject* copy : instance().SpawnedOf(prefab)) list.push_back(copy);
    return list;
}

std::vector<GameObject*> ObjectPool::GetSpawned(GameObject* prefab) {
    std::vector<GameObject*> list;
    return GetSpawned(prefab, list);
}
