#pragma once
// The services that outlive a scene change keep their first copy: it becomes the instance and
// survives scene loads. A later copy (a scene built again, a second start-up object) destroys
// its own object, or, for the few that ask for it, survives too without becoming the instance.
//
//   void AdsManager::Awake() {
//       if (!KeepFirstCopy(*this, instance)) return;
//       ...
//   }

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

enum class LaterCopy { Destroyed, Survives };

// True when copy is the one kept (the instance); false for a later copy, which the caller's
// Awake then leaves alone.
template <class T>
bool KeepFirstCopy(T& copy, engine::Ref<T>& instance, LaterCopy later = LaterCopy::Destroyed) {
    const bool first = !instance || instance.get() == &copy;
    if (!first && later == LaterCopy::Destroyed) {
        engine::Destroy(&copy.gameObject());
        return false;
    }
    if (first) instance = &copy;
    engine::DontDestroyOnLoad(copy.gameObject());
    return first;
}
