#pragma once
// Keeps its object's hierarchy alive across scene loads.

#include "engine/core/Component.h"

class DontDestroy : public engine::Component {
protected:
    // When created: marks the root of this hierarchy to survive scene loads.
    void Awake() override;
};
