#pragma once
// Extrudes a rectangle along a spline into a closed box-shaped tube (top, right, bottom and
// left faces, each with its own normals; no end caps: the road is seen from above).
//
// Texture coordinates: U runs 0 to 1 across each face; V runs along the spline at
// textureAspect / width per unit, so a texture keeps its aspect across the road's width.
// Consecutive sections continue each other's V: pass the last section's lastV() as the next
// startV. The V values are baked into each section's mesh (only the fraction of startV is
// kept, as textures repeat), so sections sharing one material never shift each other.
//
// Positions are in the spline's own space; put the generator's object where the spline's
// object is (the world origin for roads). Triangles wind clockwise seen from outside.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/spline/Spline.h"

namespace engine {

struct RectangleExtrusion {
    float width = 11.5f;
    float height = 0.01f;
    float fromDistance = 0, toDistance = 0;  // along the spline
    float ringSpacing = 5;                   // at most this far between cross-sections
    float textureAspect = 1;                 // texture width / height
    float startV = 0;
};

// Fills mesh; returns the V reached at the last cross-section (startV + length * V per unit).
// Control points between the two distances always get a cross-section of their own.
float ExtrudeRectangle(const Spline& spline, const RectangleExtrusion& settings, render::Mesh& mesh);

class SplineMeshGenerator : public Component {
public:
    SplineMeshGenerator() = default;
    SplineMeshGenerator(const SplineMeshGenerator& o)
        : Component(o),
          spline(o.spline),
          firstPoint(o.firstPoint),
          lastPoint(o.lastPoint),
          width(o.width),
          height(o.height),
          ringSpacing(o.ringSpacing),
          textureAspect(o.textureAspect),
          startV(o.startV) {}
    ~SplineMeshGenerator() override = default;

    // The path: the part of the spline between two control points.
    Ref<Spline> spline;
    int firstPoint = 0, lastPoint = 1;
    float width = 11.5f, height = 0.01f, ringSpacing = 5, textureAspect = 1, startV = 0;

    // Builds the mesh now if the spline or the settings changed since the last build, and
    // hands it to this object's MeshFilter (made if missing). False, with a log line, when
    // the path is unusable; the previous mesh then stays.
    bool Refresh();
    bool initialised() const { return initialised_; }
    float lastV() const { return lastV_; }
    const std::shared_ptr<render::Mesh>& mesh() const { return mesh_; }

private:
    struct Built {
        const Spline* spline = nullptr;
        std::uint64_t version = 0;
        int first = 0, last = 0;
        float width = 0, height = 0, ringSpacing = 0, textureAspect = 0, startV = 0;
        bool operator==(const Built&) const = default;
    };
    std::shared_ptr<render::Mesh> mesh_ = std::make_shared<render::Mesh>();
    Built built_;
    bool initialised_ = false;
    float lastV_ = 0;
};

}  // namespace engine
