/*
 * Holds triangle geometry and builds the cube, sphere, quad and plane. Each setter replaces a
 * whole array and ends in Touch, which moves the version on so a cached copy can be seen as stale.
 * Vertices go in before triangles, because SetTriangles checks indices against the vertices
 * present at that moment, and RecalculateNormals needs both. The primitives are wound so that the
 * cross product of a triangle's edges points to its visible side.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::render {

void Mesh::Touch() {
    ++version_;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        // Starts from a real vertex, not from zero: a mesh spanning x = 5..7 would otherwise get
        // bounds reaching back to 0.
        bounds_ = {vertices_[0], vertices_[0]};
        for (const Vector3& p : vertices_) {
            bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y),
                           std::min(bounds_.min.z, p.z)};
            bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y),
                           std::max(bounds_.max.z, p.z)};
        }
    }
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> t) {
    // Integer division rounds down to whole triangles: 7 indices keep 7 / 3 * 3 = 6.
    std::size_t whole = t.size() / 3 * 3;
    if (whole != t.size()) Log("Mesh " + name + ": index count is not a multiple of 3; the rest is dropped");
    t.resize(whole);
    std::vector<std::uint32_t> ok;
    ok.reserve(t.size());
    bool dropped = false;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // One bad index drops its whole triangle, which keeps the remaining indices in groups of
        // three.
        if (t[i] >= vertices_.size() || t[i + 1] >= vertices_.size() || t[i + 2] >= vertices_.size()) {
            dropped = true;
            continue;
        }
        ok.insert(ok.end(), {t[i], t[i + 1], t[i + 2]});
    }
    if (dropped) Log("Mesh " + name + ": triangles with indices past the vertex count were dropped");
    triangles_ = std::move(ok);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vector3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]],
                c = vertices_[triangles_[i + 2]];
        // Clockwise triangles face the viewer in a left-handed space.
        Vector3 face = Vector3::Cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared vertex's normal. Normalising must wait until the sums are complete.
        for (int k = 0; k < 3; ++k) n[triangles_[i + k]] += face;
    }
    for (auto& v : n) v = v.Normalized();
    SetNormals(std::move(n));
}

std::shared_ptr<Mesh> Mesh::Cube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    // Each face: normal, and two axes spanning it so that (right x up) = -normal seen from outside.
    struct Face {
        Vector3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Faces do not share corners, since each needs its own normal and UVs: 6 * 4 = 24 vertices and
    // 36 indices.
    for (const Face& f : faces) {
        auto base = static_cast<std::uint32_t>(v.size());
        for (int k = 0; k < 4; ++k) {
            // k goes round the face: lower left, lower right, upper right, upper left.
            float sx = (k == 1 || k == 2) ? 0.5f : -0.5f;
            float sy = (k >= 2) ? 0.5f : -0.5f;
            v.push_back(f.normal * 0.5f + f.right * sx + f.up * sy);
            n.push_back(f.normal);
            uv.push_back({sx + 0.5f, sy + 0.5f});
        }
        // Clockwise from outside: base 4 gives 4, 6, 5 and 4, 7, 6.
        t.insert(t.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    // Fewer segments or rings could not enclose a volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r) {
        float lat = kPi * r / rings;  // 0 at the top
        // The extra last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * kPi * s / segments;
            Vector3 p{std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)};
            v.push_back(p * 0.5f);
            // p lies on the unit sphere, so it is its own normal; the vertex is half of it, for a
            // diameter of 1.
            n.push_back(p);
            uv.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b share a column in neighbouring rows. With 24 segments a row is 25 long, so r
            // = 1, s = 2 gives a = 27 and b = 52. At each pole one triangle of the pair has no
            // area.
            std::uint32_t a = r * row + s, b = a + row;
            t.insert(t.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    float h = size * 0.5f;
    mesh->SetVertices({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The same index order as Quad; with the corners laid out in xz, the edges' cross product
    // points to +y.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

}  // namespace engine::render
