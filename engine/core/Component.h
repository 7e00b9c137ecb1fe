#pragma once
// A Component is a piece of behaviour on a GameObject. The world calls its hooks in this order:
//
//   Awake       once, when the component first sits in an active hierarchy: right after
//               AddComponent on an active object, after a scene builder or an Instantiate
//               has finished building (so fields set by the builder are already in place),
//               or when an inactive object is first activated. Children exist by then.
//   OnEnable    after Awake, and again each time it becomes enabled and active.
//   Start       once, at the start of the first Update pass after it was enabled. Every
//               Awake of a newly loaded scene has run before any Start of it.
//   FixedUpdate each fixed step (0.02 s of scaled time); physics triggers follow each step.
//   Update      once per frame.  LateUpdate  once per frame, after the routines.
//   OnDisable   when disabled or deactivated, and before OnDestroy.
//   OnDestroy   at the end of the frame in which Destroy was called, or on a scene load.
//   OnApplicationPause(paused), OnApplicationQuit   from the platform.
//
// Routines started on a component stop when its object is deactivated or destroyed.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_), cloner_(o.cloner_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component. Its first part runs now; an exception
    // thrown there reaches the caller. Refused (logged) on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable has run without a matching OnDisable
    Cloner cloner_ = nullptr;
};

}  // namespace engine
