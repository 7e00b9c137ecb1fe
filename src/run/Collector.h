#pragma once
// The recycling trigger behind the ball: every road object it touches has been passed and goes
// back to its pool (note pickups are destroyed).

#include "engine/core/Component.h"

class Collector : public engine::Component {
public:
    Collector() = default;
    Collector(const Collector&) = default;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
