#pragma once
// Base of every engine object (game objects and components). Objects are owned by the world;
// code keeps Ref<T> handles, which go empty when the object is destroyed.

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Object {
public:
    Object() : life_(std::make_shared<detail::Life>()) {}
    Object(const Object&) : life_(std::make_shared<detail::Life>()) {}  // a copy is a new object
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // True between the Destroy call and the end of the frame, when the object really goes.
    bool IsDestroying() const { return destroying_; }

private:
    friend std::weak_ptr<detail::Life> detail::LifeOf(const Object*);
    friend class World;
    std::shared_ptr<detail::Life> life_;
    bool destroying_ = false;
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* obj);
inline void Destroy(Object& obj) {
    Destroy(&obj);
}
template <class T>
void Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.get()));
}

// Deep copy of a hierarchy with its components; references inside the copied hierarchy
// point at the copies. The copy is placed under parent (or at the root).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);

// Keeps the root of obj's hierarchy alive across scene loads.
void DontDestroyOnLoad(Object& obj);

}  // namespace engine
