/*
 * Creates, updates, clones and destroys game objects, and runs their lifecycle hooks, coroutines
 * and scene loads from one frame loop. New objects go into a flat list, with the hierarchy kept in
 * their Transforms. A component passes from Awake to OnEnable to a queued Start, and receives
 * per-frame hooks once Start has been called. Destroy requests set flags and join a queue, so the
 * memory stays until the flush late in the frame. A build bracket holds back Awake and OnEnable
 * while a scene or clone is put together, and must be closed for them to run.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Non-null while Clone copies a tree and remaps its references. Clone saves and restores the
// previous value, so a clone started inside another one leaves the outer context in place.
detail::CloneContext* detail::CloneContext::current = nullptr;

// A null object yields an empty weak_ptr, which reads as expired.
std::weak_ptr<detail::Life> detail::LifeOf(const Object* obj) {
    return obj ? obj->life_ : std::weak_ptr<Life>();
}

// Maps original objects to their copies while Instantiate runs, and fixes up every Ref
// that was copied into the clone.
class World::CloneMap final : public detail::CloneContext {
public:
    // The key is the address of the reference itself, so it must be untracked before that address
    // dies; otherwise RemapAll would call fn on dead memory. Tracking an address twice replaces
    // its function.
    void Track(void* ref, RemapFn fn) override { refs_[ref] = fn; }
    void Untrack(void* ref) override { refs_.erase(ref); }
    // Null means the object was not part of the cloned tree.
    Object* Find(const Object* original) const override {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    // The table is moved out first, so a remap function that calls Track or Untrack changes a
    // fresh table and not the one being walked.
    void RemapAll() {
        auto refs = std::move(refs_);
        refs_.clear();
        for (auto& [ref, fn] : refs) fn(ref, *this);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
    std::unordered_map<void*, RemapFn> refs_;
};

// ---------------------------------------------------------------- Object API

void Destroy(Object* obj) {
    // With no World left the call does nothing, so late destroys during shutdown need no check by
    // the caller.
    if (obj && World::Exists()) World::Current().RequestDestroy(obj);
}

// Passing false keeps the original's local position, rotation and scale under the new parent; its
// world position may therefore change.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return World::Current().Clone(original, parent, false);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return World::Current().Clone(original, parent, worldPositionStays);
}

// Accepts a GameObject or a Component, which stands for its owner. Other kinds of Object are
// ignored.
void DontDestroyOnLoad(Object& obj) {
    GameObject* go = dynamic_cast<GameObject*>(&obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(&obj)) go = &c->gameObject();
    }
    if (go) World::Current().MarkPersistent(*go);
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

// Setting the same value again runs no hooks. The flag is stored before the World is told, because
// EnableComponent reads it.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Current().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    World::Current().StopRoutine(handle);
}
void Component::StopAllCoroutines() {
    World::Current().StopRoutinesOf(*this);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

// The cloner remembers the concrete class. CloneTree sees just a base reference and calls it to
// get a copy of the right type.
GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto t = std::make_unique<Transform>();
    t->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<Transform>(static_cast<const Transform&>(src));
    };
    return CreateImpl(std::move(name), parent, std::move(t));
}

// The Transform goes in first, so it sits at index 0 of components_; CloneTree relies on that by
// starting its component loop at 1. Both links must be set before AddObject, which reads
// transform_ to join the parent.
GameObject& GameObject::CreateImpl(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    go->transform_ = transform.get();
    transform->gameObject_ = go.get();
    go->components_.push_back(std::move(transform));
    return World::Current().AddObject(std::move(go), parent);
}

// Walks up to the root, so one inactive ancestor is enough to make the object inactive. The cost
// grows with depth.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

// The old effective state is taken before the flag changes, since it cannot be worked out
// afterwards. Under an inactive parent it is false both before and after, so no hooks run.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    World::Current().OnActiveChanged(*this, was);
}

// The back pointer and the list entry are in place before the World is told, because Awake may run
// inside that call and look at its own object. Components on templates are not reported, which
// keeps them asleep.
void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!isAsset_) World::Current().OnComponentAdded(ref);
}

// Returns the first match in creation order. Objects marked for destruction are still in the list
// until the flush, so they are skipped explicitly. Templates live in another list and are not
// found.
GameObject* GameObject::Find(std::string_view name) {
    for (auto& go : World::Current().objects())
        if (!go->IsDestroying() && go->name() == name && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : World::Current().objects())
        if (!go->IsDestroying() && go->tag() == tag && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

// Collects every match just to return the first, so it costs a full scan.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ---------------------------------------------------------------- World

World::World() {
    if (current_) throw std::logic_error("only one World may exist at a time");
    current_ = this;
    Time::Reset();
}

// Coroutine frames go first, then the hooks run, then memory is released. current_ is cleared last
// because OnDestroy hooks may still call World::Current().
World::~World() {
    tearingDown_ = true;
    for (auto& e : routines_)
        if (e->coro) e->coro.destroy();
    routines_.clear();
    // Components may reach other objects in OnDestroy; keep all alive until every hook ran.
    std::vector<GameObject*> roots;
    // Parentless objects are enough, since DestroyNow gathers their descendants itself; passing
    // children too would list them twice.
    for (auto& go : objects_)
        if (!go->transform().parent()) roots.push_back(go.get());
    DestroyNow(roots, {});
    objects_.clear();
    assets_.clear();
    current_ = nullptr;
}

World& World::Current() {
    if (!current_) throw std::logic_error("no World exists");
    return *current_;
}

// Ids count up from 1 and are not reused. Within a phase, systems run in the order they were
// added.
World::SystemId World::AddSystem(FramePhase phase, std::function<void()> fn) {
    systems_.push_back({nextSystemId_, phase, std::move(fn)});
    return nextSystemId_++;
}

void World::RemoveSystem(SystemId id) {
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [&](const System& s) { return s.id == id; }),
        systems_.end());
}

void World::Post(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    mainQueue_.push_back(std::move(fn));
}

// Working on the copy means a system removed during the phase still gets its call in this pass,
// and one added waits for the next pass.
void World::RunPhase(FramePhase phase) {
    // Copy: a system may add or remove systems.
    auto systems = systems_;
    for (auto& s : systems)
        if (s.phase == phase) s.fn();
}

void World::RunMainThreadQueue() {
    std::vector<std::function<void()>> queue;
    {
        // The lock covers the swap alone. Tasks then run unlocked, so a task may call Post without
        // deadlocking; what it posts runs next frame.
        std::lock_guard lock(queueMutex_);
        queue.swap(mainQueue_);
    }
    for (auto& fn : queue) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log("Exception in posted task: " + std::string(e.what()));
        }
    }
}

// The order of the calls below is a contract with game code: moving one changes what hooks see
// within a frame.
void World::Frame(double dt) {
    if (dt < 0) dt = 0;
    constexpr double kMaxDelta = 1.0 / 3.0;  // a long stall must not jump the game a long way
    // The cap applies to scaled time alone. With dt = 2 and a time scale of 1, deltaTime and time
    // advance by 0.333, while unscaledTime and realtime advance by 2.
    double scaledDt = std::min(dt, kMaxDelta) * Time::timeScale_;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = dt;
    Time::deltaTime_ = scaledDt;
    // Kept separately because FixedSteps overwrites deltaTime_ during its steps and restores it
    // from here.
    Time::frameDeltaTime_ = scaledDt;
    Time::time_ += scaledDt;
    Time::unscaledTime_ += dt;
    Time::realtime_ += dt;

    RunMainThreadQueue();
    RunPhase(FramePhase::Input);
    FixedSteps();
    RunPhase(FramePhase::BeforeUpdate);
    // Comes after the fixed steps, so a component whose Start runs in this frame gets its first
    // FixedUpdate in a later frame, but its first Update in this one.
    StartPending();
    UpdateAll();
    TickRoutines();
    LateUpdateAll();
    FlushDestroys();
    if (hasPendingScene_) {
        // Cleared before the load, so a LoadScene call made by the builder or a hook stays pending
        // for the next frame.
        hasPendingScene_ = false;
        DoSceneLoad(pendingScene_);
    }
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
}

template <class Fn>
void World::ForEachActiveComponent(Fn fn) {
    // Hooks may create objects and reallocate the vector, so the loops use indexes. Sizes are
    // taken up front to leave newcomers out of this pass, and the second bound covers a list that
    // shrinks.
    size_t n = objects_.size();
    for (size_t i = 0; i < n && i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        size_t m = go->components_.size();
        for (size_t j = 0; j < m && j < go->components_.size(); ++j) {
            Component* c = go->components_[j].get();
            // Requiring started_ guarantees that no per-frame hook arrives before Start has been
            // called.
            if (!c->enabled_ || c->IsDestroying() || !c->started_) continue;
            // Tested again for each component, because the hook of an earlier one may have
            // deactivated the object.
            if (!go->activeInHierarchy()) break;
            try {
                fn(*c);
            } catch (const std::exception& e) {
                Log(go->name() + ": " + e.what());
            }
        }
    }
}

void World::FixedSteps() {
    double fixed = Time::fixedDeltaTime_;
    int steps = 0;
    // With a step of 0.02, fixedTime 0 and time 0.05, steps run to 0.02 and 0.04; 0.06 is not due,
    // so 0.01 carries over. The 1e-9 keeps rounding errors from delaying a step that is exactly
    // due.
    while (Time::fixedTime_ + fixed <= Time::time_ + 1e-9 && steps < 100) {
        Time::fixedTime_ += fixed;
        ++steps;
        Time::inFixedStep_ = true;
        // FixedUpdate hooks read the step length from deltaTime, so it is swapped in for the step
        // and put back afterwards.
        Time::deltaTime_ = fixed;
        ForEachActiveComponent([](Component& c) { c.FixedUpdate(); });
        RunPhase(FramePhase::AfterFixedStep);
        Time::inFixedStep_ = false;
        Time::deltaTime_ = Time::frameDeltaTime_;
    }
    // On reaching the limit the backlog is dropped. A step of 0.001 and a frame of 0.333 would
    // need 333 steps; 100 run and the rest are skipped, so slow steps cannot pile up from frame to
    // frame.
    if (steps == 100) Time::fixedTime_ = Time::time_;
}

void World::StartPending() {
    // Moved out because Start hooks may enable further components; those land in the new list and
    // start next frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        // A component disabled and enabled again before its Start is queued twice; the started_
        // test makes the second entry harmless.
        if (!c || c->started_ || c->IsDestroying()) continue;
        if (!c->isActiveAndEnabled()) {
            c->enableNotified_ = false;  // will be queued again on the next enable
            continue;
        }
        // Set before the call, so a Start that throws is not retried and the component still
        // receives updates.
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            Log(c->name() + ": " + e.what());
        }
    }
}

void World::UpdateAll() {
    ForEachActiveComponent([](Component& c) { c.Update(); });
}

void World::LateUpdateAll() {
    ForEachActiveComponent([](Component& c) { c.LateUpdate(); });
}

// ---------------------------------------------------------------- lifecycle

GameObject& World::AddObject(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject& ref = *go;
    // A child made under a template becomes a template too, whatever the current mode.
    ref.isAsset_ = assetMode_ || (parent && parent->gameObject().isAsset_);
    if (ref.isAsset_)
        assets_.push_back(std::move(go));
    else
        objects_.push_back(std::move(go));
    if (parent) {
        // Linked directly, without a hierarchy notification. The link must exist before components
        // are attached, because their activation depends on the ancestors.
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
    }
    return ref;
}

// Three outcomes: during a build the component is queued for EndBuild, on an active object it
// wakes at once, and on an inactive one it waits for Activate.
void World::OnComponentAdded(Component& c) {
    if (building()) {
        pendingAwake_.emplace_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (!c.awoken_) {
        // Set first, so an Awake that toggles its own enabled state does not run a second time.
        c.awoken_ = true;
        c.Awake();  // an exception here reaches whoever added or activated the component
    }
    // Awake may have disabled, deactivated or destroyed the component, so the state is tested
    // after it. enableNotified_ pairs each OnEnable with one OnDisable.
    if (c.enabled_ && !c.enableNotified_ && !c.IsDestroying() && c.gameObject().activeInHierarchy()) {
        c.enableNotified_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

// Does nothing unless OnEnable was announced, so callers may use it freely on components that are
// already disabled. Exceptions are logged so that loops over many components carry on.
void World::DisableComponent(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    try {
        c.OnDisable();
    } catch (const std::exception& e) {
        Log(c.name() + ": " + e.what());
    }
}

void World::Activate(GameObject& go) {
    if (go.isAsset_ || go.IsDestroying() || !go.activeSelf_) return;
    // The size is read again on each pass because Awake may add components. Those already handled
    // by Attach are left alone by the flags in EnableComponent.
    for (size_t j = 0; j < go.components_.size(); ++j) {
        if (!go.activeInHierarchy()) return;  // a hook deactivated it again
        EnableComponent(*go.components_[j]);
    }
    // Copied because hooks further down may reparent objects and change the live list.
    auto children = go.transform_->children_;
    for (Transform* t : children) Activate(t->gameObject());
}

void World::Deactivate(GameObject& go) {
    if (go.isAsset_) return;
    for (auto& c : go.components_) {
        // Coroutines end when the object becomes inactive. Disabling just the component goes
        // through DisableComponent alone and leaves its coroutines running.
        StopRoutinesOf(*c);
        DisableComponent(*c);
    }
    auto children = go.transform_->children_;
    for (Transform* t : children) Deactivate(t->gameObject());
}

// Hooks follow changes of the effective state, not of the object's own flag.
void World::OnActiveChanged(GameObject& go, bool wasActiveInHierarchy) {
    bool now = go.activeInHierarchy();
    if (now == wasActiveInHierarchy || building() || go.isAsset_) {
        // During a build, activation is handled when the build ends.
        if (building() && !now) Deactivate(go);
        return;
    }
    if (now)
        Activate(go);
    else
        Deactivate(go);
}

// Moving an object under an inactive parent is handled exactly like deactivating it, and the
// reverse like activating it.
void World::OnHierarchyChanged(GameObject& go, bool wasActiveInHierarchy) {
    OnActiveChanged(go, wasActiveInHierarchy);
}

void World::OnEnabledChanged(Component& c) {
    if (!c.gameObject().activeInHierarchy() || c.gameObject().isAsset_) return;
    if (c.enabled_) {
        // During a build a component that has not woken yet is left to EndBuild, while one already
        // awake gets its OnEnable right away.
        if (!building() || c.awoken_) EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::EndBuild() {
    // Builds nest, and the outermost one does the work: a Clone inside a scene builder takes the
    // depth from 2 to 1 and returns here, leaving its Awakes to the scene.
    if (--buildDepth_ > 0) return;
    // The depth is already 0, so components added by the hooks below wake at once. Moving the list
    // out keeps nested builds from touching the one being walked.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    // Every Awake first, then every OnEnable: a scene's objects may look each other up.
    std::vector<Component*> ready;
    for (auto& r : pending) {
        Component* c = r.get();
        // Components on inactive objects are dropped from the queue; Activate wakes them when
        // their object becomes active.
        if (!c || c->IsDestroying() || c->gameObject().isAsset_ || !c->gameObject().activeInHierarchy())
            continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            try {
                c->Awake();
            } catch (const std::exception& e) {
                Log(c->name() + ": " + e.what());
            }
        }
        ready.push_back(c);
    }
    for (auto& r : pending) {
        // Resolved through the reference again, since a hook in between may have removed the
        // component.
        Component* c = r.get();
        if (c && c->awoken_) EnableComponent(*c);
    }
}

// Components on templates are never queued, so a template made in the middle of a scene
// build leaves the scene's own pending Awakes alone.
void World::EndBuildAsset() {
    --buildDepth_;
}

GameObject& World::CreateAsset(std::string name) {
    BeginBuild();
    // While this is set, AddObject files new objects as templates.
    assetMode_ = true;
    GameObject& go = GameObject::Create(std::move(name));
    assetMode_ = false;
    EndBuildAsset();
    return go;
}

// ---------------------------------------------------------------- clone

void World::CloneTree(const GameObject& src, Transform* parent, CloneMap& map, GameObject*& outRoot) {
    // Copies a parent before its children, recording each object, Transform and component so that
    // RemapAll can find the copy of whatever a reference pointed to.
    auto* srcT = &src.transform();
    std::unique_ptr<Component> tc = srcT->cloner_ ? srcT->cloner_(*srcT) : std::make_unique<Transform>(*srcT);
    std::unique_ptr<Transform> t(static_cast<Transform*>(tc.release()));
    t->cloner_ = srcT->cloner_;
    GameObject& go = GameObject::CreateImpl(src.name(), parent, std::move(t));
    go.SetTag(src.tag());
    go.SetLayer(src.layer());
    if (!outRoot) outRoot = &go;
    map.Add(&src, &go);
    map.Add(srcT, &go.transform());
    // Inactive objects in the copy stay inactive.
    go.SetActive(src.activeSelf());
    // Starts at 1 because the Transform at index 0 was copied above.
    for (size_t i = 1; i < src.components().size(); ++i) {
        const Component& c = *src.components()[i];
        if (c.IsDestroying()) continue;
        if (!c.cloner_) {
            Log("Instantiate: component on " + src.name() + " cannot be copied; skipped");
            continue;
        }
        std::unique_ptr<Component> copy = c.cloner_(c);
        map.Add(&c, copy.get());
        go.Attach(std::move(copy));
    }
    for (Transform* child : srcT->children()) {
        if (child->gameObject().IsDestroying()) continue;
        CloneTree(child->gameObject(), &go.transform(), map, outRoot);
    }
}

GameObject& World::Clone(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    GameObject* root = nullptr;
    BeginBuild();
    auto* previous = detail::CloneContext::current;
    detail::CloneContext::current = &map;
    bool wasAsset = assetMode_;
    // Off during the copy, so cloning a template gives live objects. The tree is also built
    // without a parent, which is set once references are fixed.
    assetMode_ = false;
    try {
        CloneTree(original, nullptr, map, root);
    } catch (...) {
        detail::CloneContext::current = previous;
        assetMode_ = wasAsset;
        // The depth is lowered directly, so a failed clone does not trigger the waiting Awakes.
        --buildDepth_;
        throw;
    }
    // Has to wait until the whole tree exists: a component in the first child may refer to the
    // second child, which has no copy yet when the first is made.
    map.RemapAll();
    detail::CloneContext::current = previous;
    assetMode_ = wasAsset;
    if (parent) {
        if (worldPositionStays) {
            root->transform().SetParent(parent, true);
        } else {
            // The local values are saved and written back, so they match the original's whatever
            // SetParent does to them.
            Vector3 p = root->transform().localPosition();
            Quaternion q = root->transform().localRotation();
            Vector3 s = root->transform().localScale();
            root->transform().SetParent(parent, false);
            root->transform().SetLocalPosition(p);
            root->transform().SetLocalRotation(q);
            root->transform().SetLocalScale(s);
        }
    }
    // Comes after parenting, so Awake sees the final parent and position.
    EndBuild();
    return *root;
}

// ---------------------------------------------------------------- destroy

namespace {
// Despite its name this sets no flag; it lists the subtree, parents before children, and its
// callers do the marking.
void MarkDestroying(GameObject& go, std::vector<GameObject*>& all) {
    all.push_back(&go);
    for (Transform* t : go.transform().children()) MarkDestroying(t->gameObject(), all);
}
}  // namespace

void World::RequestDestroy(Object* obj) {
    // The flag makes a repeated request do nothing, so an object enters the queue once.
    if (!obj || obj->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->isAsset_) return;  // templates live for the whole run
        std::vector<GameObject*> all;
        MarkDestroying(*go, all);
        for (auto* g : all) {
            // The whole subtree is flagged now, so lookups and updates skip it at once, although
            // it stays allocated until the flush. Just its root is queued.
            g->destroying_ = true;
            for (auto& c : g->components_) c->destroying_ = true;
        }
        destroyQueue_.push_back(obj);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        // Other code relies on each object having its Transform, so it goes only together with its
        // object.
        if (dynamic_cast<Transform*>(c)) {
            Log("Destroy: a Transform cannot be destroyed on its own");
            return;
        }
        c->destroying_ = true;
        destroyQueue_.push_back(obj);
    }
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; go on until nothing is left.
    for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> roots;
        std::vector<Component*> comps;
        for (Object* o : queue) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                roots.push_back(go);
            } else {
                auto* c = static_cast<Component*>(o);
                // If the owning object is going too, its own destruction covers this component,
                // and listing both would run the hooks twice.
                if (!c->gameObject().destroying_) comps.push_back(c);
            }
        }
        // A root that sits inside another destroyed root is handled with it.
        std::vector<GameObject*> top;
        // If a child and then its parent are destroyed in one frame, both are queued; the child is
        // found inside the parent and dropped here.
        for (GameObject* go : roots) {
            bool inside = false;
            for (GameObject* other : roots)
                if (other != go && go->transform().IsChildOf(other->transform())) inside = true;
            if (!inside) top.push_back(go);
        }
        DestroyNow(top, comps);
    }
}

// Works in full passes: mark and stop coroutines, OnDisable, OnDestroy, then release. Hooks of one
// doomed object can thus still reach the others in the batch.
void World::DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> comps) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) MarkDestroying(*r, all);
    for (GameObject* g : all) {
        g->destroying_ = true;
        for (auto& c : g->components_) {
            c->destroying_ = true;
            StopRoutinesOf(*c);
        }
    }
    for (Component* c : comps) StopRoutinesOf(*c);

    auto safely = [](Component& c, void (Component::*hook)()) {
        try {
            (c.*hook)();
        } catch (const std::exception& e) {
            Log(c.name() + ": " + e.what());
        }
    };
    for (Component* c : comps) {
        DisableComponent(*c);
        // A component that never woke gets no OnDestroy.
        if (c->awoken_) safely(*c, &Component::OnDestroy);
    }
    for (GameObject* g : all)
        for (auto& c : g->components_) DisableComponent(*c);
    for (GameObject* g : all)
        for (auto& c : g->components_)
            if (c->awoken_) safely(*c, &Component::OnDestroy);

    // Erasing the owning pointer frees the component, so this has to follow the last hook.
    for (Component* c : comps) {
        auto& v = c->gameObject_->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
    }
    // Surviving parents must drop their pointers to these Transforms before the objects are freed.
    // Descendants go along with their root and need no detaching.
    for (GameObject* r : roots) r->transform().DetachFromParent();
    std::unordered_set<GameObject*> gone(all.begin(), all.end());
    if (!gone.empty()) {
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](auto& p) { return gone.count(p.get()) != 0; }),
                       objects_.end());
    }
}

void World::MarkPersistent(GameObject& go) {
    // The flag goes on the topmost ancestor because a scene load looks at roots alone, so keeping
    // a child keeps its whole tree.
    GameObject& root = go.transform().root().gameObject();
    root.persistent_ = true;
}

// Leaves out entries that were stopped but are still waiting for removal by TickRoutines.
std::size_t World::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e->coro && !e->stopped; }));
}

// Counts parentless objects in creation order: for A, a child of A, then B, the index of B is 1. A
// child or a template gives -1.
int World::RootIndex(const GameObject& go) const {
    int i = 0;
    for (auto& o : objects_) {
        if (o->transform().parent()) continue;
        if (o.get() == &go) return i;
        ++i;
    }
    return -1;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

// One request is held, so the last valid call in a frame wins. An unknown name leaves an earlier
// request in place.
void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log("LoadScene: no scene named " + name);
        return;
    }
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void World::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log("LoadScene: no scene named " + name);
        return;
    }
    DoSceneLoad(name);
}

void World::DoSceneLoad(const std::string& name) {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform().parent() && !go->persistent_ && !go->IsDestroying()) roots.push_back(go.get());
    // Objects already marked are not in roots; the flush below removes them, along with whatever
    // OnDestroy hooks queued.
    DestroyNow(roots, {});
    FlushDestroys();
    // Set before the builder runs, so code called during the build already sees the new name.
    activeScene_ = name;
    Log("scene: " + name);
    BeginBuild();
    try {
        scenes_[name]();
    } catch (const std::exception& e) {
        // What the builder made before failing is kept, and EndBuild still runs to balance the
        // depth and wake it.
        Log("Scene " + name + " failed to build: " + e.what());
    }
    EndBuild();
    // By now Awake and OnEnable have run for the scene's active objects, while their Start waits
    // for the next StartPending.
    if (onSceneLoaded) onSceneLoaded(name);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
        Log("Coroutine couldn't be started because " + owner.name() + " is inactive");
        return {};
    }
    // Ownership of the coroutine frame passes to the World here, which must destroy it exactly
    // once.
    auto coro = routine.Release();
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{&owner, coro, nextRoutineId_++});
    // The entry is held by pointer, so e stays valid even if the coroutine's first part starts
    // others and the vector grows.
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    // Marks the frame as executing, so that StopRoutinesOf, if called from inside the coroutine,
    // does not destroy it under its own feet.
    e->running = true;
    bool finished = false;
    try {
        finished = detail::RunFirstPart(coro);
    } catch (...) {
        e->running = false;
        e->stopped = true;
        throw;
    }
    e->running = false;
    // The frame of a coroutine that finished in its first part is freed by the next clean-up pass.
    if (finished) e->stopped = true;
    return RoutineHandle{e->id};
}

// Sets the flag alone, which lets a coroutine stop itself; the frame is freed later. An id that is
// no longer listed has no effect.
void World::StopRoutine(RoutineHandle h) {
    for (auto& e : routines_)
        if (e->id == h.id) e->stopped = true;
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) e->stopped = true;
    // Frames not running right now can go at once; the owner may be about to die.
    for (auto& e : routines_) {
        if (e->stopped && !e->running && e->coro) {
            e->coro.destroy();
            // The entry stays in the list with a null handle, because TickRoutines may be walking
            // the list by index right now.
            e->coro = nullptr;
        }
    }
}

void World::TickRoutines() {
    // Coroutines started during this pass have already run their first part and are not ticked
    // until the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || !e->coro) continue;
        e->running = true;
        try {
            if (detail::Tick(e->coro)) e->stopped = true;
        } catch (const std::exception& ex) {
            Log("Routine on " + e->owner->name() + " failed: " + ex.what());
            e->stopped = true;
        }
        e->running = false;
    }
    // Frames are freed after the loop, when none of those ticked here is executing, and emptied
    // entries are then erased.
    for (auto& e : routines_) {
        if (e->stopped && e->coro) {
            e->coro.destroy();
            e->coro = nullptr;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->coro; }),
                    routines_.end());
}

// ---------------------------------------------------------------- application events

void World::SendApplicationPause(bool paused) {
    // Goes through the same filter as Update, so components that are inactive or have not started
    // are not told.
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
