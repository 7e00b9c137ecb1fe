/*
 * Each LateUpdate drops expired points from the front of the deque and adds or moves the head at
 * the back, which keeps births in ascending order.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::render {

// points_ and clock_ are not copied, so a copy starts with no trail at time zero.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Component(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      colorGradient(o.colorGradient),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting),
      material(o.material) {}

void TrailRenderer::LateUpdate() {
    clock_ += Time::deltaTime();
    while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
    // Comes after the expiry loop so that an existing trail still runs out once emitting is off.
    if (!emitting) return;
    Vector3 p = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, clock_});
    else
        points_.back() = {p, points_.back().born};  // the head follows the object between samples
}

}  // namespace engine::render
