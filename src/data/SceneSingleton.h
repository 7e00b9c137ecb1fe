#pragma once
// Base of a component that exists once: Instance() gives the known one, else the first found
// in the loaded scenes, else a new object named after the type. A later copy removes its own
// component (its object stays). A derived Awake calls SceneSingleton<T>::Awake() first and
// stops when IsDestroying() is then true.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T& Instance() {
        static_assert(std::is_base_of_v<SceneSingleton<T>, T>, "T must derive from SceneSingleton<T>");
        if (T* known = instance_.get(); known && !known->IsDestroying()) return *known;
        if (T* found = engine::FindObjectOfType<T>()) {
            instance_ = found;
            return *found;
        }
        T& made = engine::GameObject::Create(TypeName()).template AddComponent<T>();
        instance_ = &made;
        return made;
    }

    // The plain class name, for the object Instance() makes.
    static std::string TypeName() {
        const char* mangled = typeid(T).name();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? demangled.get() : mangled;
    }

protected:
    void Awake() override {
        if (&Instance() != static_cast<T*>(this)) engine::Destroy(this);
    }

private:
    static inline engine::Ref<T> instance_;
};
