/*
 * Builds the box mesh of a spline section by placing a ring of eight vertices at each chosen
 * distance and joining neighbouring rings with triangles. Refresh checks the settings, compares
 * them with those of the last build, and extrudes only when something differs. The V reached at
 * the end is kept so that another section can start from it.
 */
#include "engine/spline/SplineMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The distances of the cross-sections: every control point in range, with even steps between.
std::vector<float> RingDistances(const Spline& spline, float from, float to, float spacing) {
    // With from 0, to 12, a control point at 7 and spacing 5, the stops are 0, 7 and 12. The span
    // of 7 needs two steps and the span of 5 needs one, giving rings at 0, 3.5, 7 and 12.
    std::vector<float> stops{from};
    for (int i = 0; i < spline.pointCount(); ++i) {
        float d = spline.PointDistance(i);
        if (d > from && d < to) stops.push_back(d);
    }
    stops.push_back(to);
    std::vector<float> rings;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        float span = stops[i + 1] - stops[i];
        // At least one step, so an empty span still yields its start and the result holds two
        // rings or more.
        int steps = std::max(1, static_cast<int>(std::ceil(span / spacing)));
        for (int k = 0; k < steps; ++k) rings.push_back(stops[i] + span * static_cast<float>(k) / steps);
    }
    rings.push_back(to);
    return rings;
}

}  // namespace

float ExtrudeRectangle(const Spline& spline, const RectangleExtrusion& e, render::Mesh& mesh) {
    float from = std::clamp(e.fromDistance, 0.0f, spline.length());
    float to = std::clamp(e.toDistance, from, spline.length());
    // The floor keeps the division by spacing finite and limits the ring count for zero or
    // negative settings.
    float spacing = e.ringSpacing > 0.01f ? e.ringSpacing : 0.01f;
    float vPerUnit = e.width > 0 ? e.textureAspect / e.width : 0;
    std::vector<float> rings = RingDistances(spline, from, to, spacing);

    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;
    positions.reserve(rings.size() * 8);
    normals.reserve(rings.size() * 8);
    uvs.reserve(rings.size() * 8);
    // Four faces of two triangles take 24 indices per gap between rings; the subtraction cannot
    // wrap because there are at least two rings.
    triangles.reserve((rings.size() - 1) * 24);
    float hw = e.width * 0.5f, hh = e.height * 0.5f;
    // A startV of 7.25 becomes 0.25 and -0.25 becomes 0.75, which keeps the baked values small on
    // a long road.
    float baseV = e.startV - std::floor(e.startV);
    for (float d : rings) {
        Vector3 p = spline.PositionAt(d);
        Quaternion q = spline.RotationAt(d);
        Vector3 r = q * Vector3::Right() * hw, u = q * Vector3::Up() * hh;
        Vector3 right = q * Vector3::Right(), up = q * Vector3::Up();
        float v = baseV + (d - from) * vPerUnit;
        // Faces in turn, each edge from e0 to e1 so that forward x (e1 - e0) points outward.
        const Vector3 corners[8] = {p - r + u, p + r + u, p + r + u, p + r - u,
                                    p + r - u, p - r - u, p - r - u, p - r + u};
        const Vector3 faceNormals[4] = {up, right, -up, -right};
        // Corners come in pairs, one pair per face, so i / 2 picks the normal and i % 2 gives U.
        // Each position appears twice because adjoining faces need different normals.
        for (int i = 0; i < 8; ++i) {
            positions.push_back(corners[i]);
            normals.push_back(faceNormals[i / 2]);
            uvs.push_back({static_cast<float>(i % 2), v});
        }
    }
    for (std::uint32_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (std::uint32_t face = 0; face < 4; ++face) {
            // a and b are the face's edge on this ring, c and d the same edge on the next. Ring 0,
            // face 1 gives 2, 3, 10 and 11.
            std::uint32_t a = ring * 8 + face * 2, b = a + 1, c = a + 8, d = b + 8;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uvs));
    mesh.SetTriangles(std::move(triangles));
    // Uses the full startV, not its fraction; the next section takes the fraction itself.
    return e.startV + (to - from) * vPerUnit;
}

bool SplineMeshGenerator::Refresh() {
    Spline* s = spline.get();
    auto fail = [&](const std::string& why) {
        Log("SplineMeshGenerator " + name() + ": " + why);
        return false;
    };
    if (!s) return fail("no spline");
    if (firstPoint < 0 || lastPoint >= s->pointCount() || firstPoint >= lastPoint)
        return fail("points " + std::to_string(firstPoint) + " to " + std::to_string(lastPoint) +
                    " are not a path on a spline of " + std::to_string(s->pointCount()) + " points");
    // The negated comparisons also reject NaN, which would pass a plain "width <= 0" test.
    if (!(width > 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height) ||
        !std::isfinite(startV) || !(textureAspect > 0) || !std::isfinite(textureAspect))
        return fail("width and texture aspect must be positive, height not negative, start V finite");

    Built now{s, s->version(), firstPoint, lastPoint, width, height, ringSpacing, textureAspect, startV};
    if (initialised_ && now == built_) return true;  // the path input is cached
    RectangleExtrusion e;
    e.width = width;
    e.height = height;
    e.fromDistance = s->PointDistance(firstPoint);
    e.toDistance = s->PointDistance(lastPoint);
    e.ringSpacing = ringSpacing;
    e.textureAspect = textureAspect;
    e.startV = startV;
    mesh_->name = name();
    lastV_ = ExtrudeRectangle(*s, e, *mesh_);
    // Recorded only after a build, so a refused path leaves the previous mesh and its key
    // matching.
    built_ = now;
    initialised_ = true;
    auto* filter = GetComponent<render::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<render::MeshFilter>();
    filter->mesh = mesh_;
    return true;
}

}  // namespace engine
