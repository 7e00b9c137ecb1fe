#pragma once
// Geometry: positions with optional normals, UVs and colours, and triangle indices.
// Shared between renderers through std::shared_ptr; every change bumps version() so the GPU
// copy is refreshed before the next draw.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct Bounds {
    Vector3 min, max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Indices beyond the vertex count are dropped (logged) rather than read out of bounds.
    void SetTriangles(std::vector<std::uint32_t> t);
    void Clear();
    void RecalculateNormals();
    Bounds bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Unit primitives centred on the origin.
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Quad();  // 1x1 in the xy plane, facing -z (towards the camera)
    static std::shared_ptr<Mesh> Plane(float size = 10);  // in the xz plane, facing up

private:
    void Touch();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine::render
