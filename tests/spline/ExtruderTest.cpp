// The rectangle extruder: cross-sections, texture coordinates across sections, winding.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshGenerator.h"

using namespace engine;

namespace {

// Gives each test a road of eight points in a fresh world, and a way to put mesh generators on
// stretches of it.
class Extruder : public ::testing::Test {
protected:
    World world;
    Spline* road = nullptr;

    void SetUp() override {
        road = &GameObject::Create("Road").AddComponent<Spline>();
        // Points 100 apart, turning a little, then a ramp up.
        Vector3 p{}, dir = Vector3::Forward();
        // The direction turns after the point is added, so a turn first shows in the next span.
        // Points 0 to 5 lie flat, turning 8 degrees at a time; the spans after point 5 climb.
        for (int i = 0; i < 8; ++i) {
            road->AddPoint(p);
            dir = Quaternion::Euler(i >= 5 ? -20.0f : 0.0f, i < 5 ? 8.0f : 0.0f, 0) * dir;
            p = p + dir * 100;
        }
    }
    // Only fills in the settings; no mesh exists until Refresh is called. Both point numbers are
    // included in the stretch.
    SplineMeshGenerator& Generator(int first, int last, float startV = 0) {
        auto& g = GameObject::Create("Generator").AddComponent<SplineMeshGenerator>();
        g.spline = road;
        g.firstPoint = first;
        g.lastPoint = last;
        g.startV = startV;
        return g;
    }
};

struct CountCase {
    float spacing;
    int first, last;
};

TEST_F(Extruder, EightVerticesPerCrossSectionAndEveryControlPointHasOne) {
    // The spacings cover an ordinary value, one longer than any span, one that does not divide a
    // span evenly, and one below the smallest allowed spacing of 0.01.
    const CountCase cases[] = {{5, 0, 3}, {1000, 0, 3}, {33, 2, 7}, {0.001f, 0, 1}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.spacing);
        render::Mesh mesh;
        RectangleExtrusion e;
        e.fromDistance = road->PointDistance(c.first);
        e.toDistance = road->PointDistance(c.last);
        e.ringSpacing = c.spacing;
        ExtrudeRectangle(*road, e, mesh);
        // One cross-section opens the road, then each span adds its length over the spacing,
        // rounded up and at least 1. That puts one on every control point: a spacing of 1000 over
        // points 0 to 3 gives 1 + 3 = 4, so 32 vertices and 72 indices.
        int rings = 1;
        for (int i = c.first; i < c.last; ++i) {
            float span = road->PointDistance(i + 1) - road->PointDistance(i);
            rings += std::max(1, static_cast<int>(std::ceil(span / std::max(c.spacing, 0.01f))));
        }
        // Each of the four faces has two vertices of its own per cross-section, as the faces need
        // different normals at a shared corner. Between two cross-sections there are 4 faces x 2
        // triangles x 3 indices = 24.
        ASSERT_EQ(mesh.vertices().size(), static_cast<size_t>(rings) * 8);
        EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(rings - 1) * 24);
        EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
        EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
        // Each control point in range is the centre of some cross-section's top face.
        for (int i = c.first; i <= c.last; ++i) {
            Vector3 p = road->PointPosition(i);
            bool found = false;
            // Vertices 0 and 1 of a cross-section are the two ends of its top edge, so their
            // midpoint is the road's centre.
            for (size_t v = 0; v + 1 < mesh.vertices().size(); v += 8)
                found |= Vector3::Distance((mesh.vertices()[v] + mesh.vertices()[v + 1]) * 0.5f, p) < 0.01f;
            EXPECT_TRUE(found) << "point " << i;
        }
    }
}

TEST_F(Extruder, TheTopIsWideFlatAndFacesOutward) {
    auto& g = Generator(0, 7);
    ASSERT_TRUE(g.Refresh());
    const render::Mesh& mesh = *g.mesh();
    const auto& v = mesh.vertices();
    EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 11.5f, 1e-3f);  // top edge
    EXPECT_NEAR(Vector3::Distance(v[2], v[3]), 0.01f, 1e-4f);  // right edge
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The cross product gives the side the winding faces. It must agree with the stored
        // normal, or a face would be lit from one side and drawn from the other.
        Vector3 n = Vector3::Cross(b - a, c - a);
        ASSERT_GT(Vector3::Dot(n, mesh.normals()[t[i]]), 0) << "triangle " << i / 3;
    }
    // The road's top faces up along its flat part.
    EXPECT_GT(mesh.normals()[0].y, 0.99f);
    // The object draws it.
    auto* filter = g.GetComponent<render::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // The same mesh object, not a copy, so a later rebuild shows without setting the filter again.
    EXPECT_EQ(filter->mesh, g.mesh());
}

TEST_F(Extruder, VContinuesFromSectionToSectionWithoutSeams) {
    // Three sections as the road builder makes them, each starting where the last ended.
    float v = 0;
    // Neighbouring sections share their border point, so end and start lie at the same distance.
    int cuts[] = {0, 2, 4, 7};
    for (int j = 0; j < 3; ++j) {
        auto& g = Generator(cuts[j], cuts[j + 1], v);
        ASSERT_TRUE(g.Refresh());
        const auto& uv = g.mesh()->uv();
        float length = road->PointDistance(cuts[j + 1]) - road->PointDistance(cuts[j]);
        // The mesh starts at the fraction of startV only: 17.4 becomes 0.4. A repeating texture
        // looks the same either way, and the numbers stay small on a long road.
        EXPECT_NEAR(uv.front().y, v - std::floor(v), 1e-4f) << "section " << j;
        // lastV keeps the whole part, ready to be the next startV. V grows by 1 for every 11.5
        // units, the road's width, so a length of 100 adds about 8.7.
        EXPECT_NEAR(g.lastV(), v + length / 11.5f, 1e-3f);
        EXPECT_NEAR(uv.back().y - uv.front().y, length / 11.5f, 1e-3f);
        // U across each face; V grows with distance.
        EXPECT_EQ(uv[0].x, 0);
        EXPECT_EQ(uv[1].x, 1);
        // Eight back is the same corner in the previous cross-section.
        for (size_t i = 8; i < uv.size(); ++i) ASSERT_GT(uv[i].y, uv[i - 8].y);
        v = g.lastV();
    }
    EXPECT_NEAR(v, road->PointDistance(7) / 11.5f, 1e-3f);
}

TEST_F(Extruder, TextureAspectScalesV) {
    auto& g = Generator(0, 1);
    g.textureAspect = 2;  // a texture twice as wide as tall repeats twice as often
    ASSERT_TRUE(g.Refresh());
    EXPECT_NEAR(g.lastV(), road->PointDistance(1) * 2 / 11.5f, 1e-3f);
}

TEST_F(Extruder, RefreshBuildsOnlyWhenSomethingChanged) {
    auto& g = Generator(0, 3);
    EXPECT_FALSE(g.initialised());
    ASSERT_TRUE(g.Refresh());
    EXPECT_TRUE(g.initialised());
    auto version = g.mesh()->version();
    ASSERT_TRUE(g.Refresh());
    // The version rises when the mesh is rebuilt, so an equal version means that the second
    // Refresh did no work.
    EXPECT_EQ(g.mesh()->version(), version);  // cached
    // The generator is not told of this edit; Refresh has to notice by itself that the spline
    // changed.
    road->SetPointPosition(1, road->PointPosition(1) + Vector3{0, 5, 0});
    ASSERT_TRUE(g.Refresh());
    EXPECT_GT(g.mesh()->version(), version);
}

TEST_F(Extruder, AnUnusablePathIsLoggedAndKeepsTheLastMesh) {
    LogCapture log;
    auto& g = Generator(0, 3);
    ASSERT_TRUE(g.Refresh());
    size_t vertices = g.mesh()->vertices().size();
    // The points are numbered 0 to 7, so 99 is off the road.
    g.lastPoint = 99;
    EXPECT_FALSE(g.Refresh());
    // First and last are now the same point, which leaves no length to build.
    g.lastPoint = 0;
    EXPECT_FALSE(g.Refresh());
    // Made valid again so that the width is the only thing wrong in the next call.
    g.lastPoint = 3;
    g.width = NAN;
    EXPECT_FALSE(g.Refresh());
    g.spline.reset();
    EXPECT_FALSE(g.Refresh());
    // A failed Refresh must leave the earlier mesh in place, so the road does not vanish.
    EXPECT_EQ(g.mesh()->vertices().size(), vertices);
    EXPECT_TRUE(
        log.Contains("SplineMeshGenerator Generator: points 0 to 99 are not a path on a spline of 8 points"));
    EXPECT_TRUE(log.Contains("SplineMeshGenerator Generator: no spline"));
}

}  // namespace
