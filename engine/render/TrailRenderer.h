#pragma once
// A ribbon left behind a moving object: points are recorded each frame once the object has
// moved minVertexDistance, and fade out over `time` seconds, narrowing from startWidth to
// endWidth and coloured by colorGradient from head (0) to tail (1).

#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace engine::render {

class TrailRenderer : public Component {
public:
    struct Point {
        Vector3 position;
        float born;
    };

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    float time = 0.5f;
    float startWidth = 1, endWidth = 0;
    Gradient colorGradient = Gradient::FromTo(Color::White(), {1, 1, 1, 0});
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::shared_ptr<Material> material;

    void Clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }
    // Age of the trail's clock (scaled time since it started).
    float now() const { return clock_; }

protected:
    void LateUpdate() override;

private:
    std::deque<Point> points_;
    float clock_ = 0;
};

}  // namespace engine::render
