#pragma once
// The coloured burst left on the road where a ball was collected. Pooled; it goes back to its
// pool by itself after 4 s.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "run/CSplinePoint.h"

class BallExplore : public engine::Component {
public:
    BallExplore() = default;
    BallExplore(const BallExplore&) = default;

    CSplinePoint point;
    engine::Ref<engine::render::ParticleSystem> exploreEffect;  // "Explore"
    engine::Ref<engine::render::ParticleSystem> beam, dust, innerRing, growRing;
    engine::render::Gradient gradient;
    bool isLoaded = false;

    // After the spawner set `point`: the burst at localPos in color.
    void Init(engine::Vector3 localPos, engine::Color color);
    void AutoDestroy(float delay);

private:
    engine::Routine _AutoDestroy(float delay);
};
