// Spline work of a run's set-up: three roads of a 3-minute song, their surface sections and
// the placement of every obstacle point; and the single queries it is made of.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshGenerator.h"

using namespace engine;

namespace {

// 3 x 60 s x 30 units = 5400 units, and a third of that is 1800.
constexpr float kRoadLength = 1800;  // 3 minutes at 30 units a second, in three roads
constexpr int kObstacles = 1500;

// With 1800 units, n is 8 and step is 225. The loop runs from 0 to n + 1 and adds 10 points,
// spanning 9 x 225 = 2025 units, past the road length. The first six points lie on a straight
// line; later steps turn by up to 9 degrees of pitch and 27 of yaw.
void LayRoad(Spline& s, std::mt19937& rng) {
    int n = std::max(static_cast<int>(kRoadLength / 250) + 1, 7);
    float step = kRoadLength / static_cast<float>(n);
    std::uniform_real_distribution<float> r(-1, 1);
    Vector3 p{}, dir = Vector3::Forward();
    for (int i = 0; i <= n + 1; ++i) {
        s.AddPoint(p);
        if (i > 4) dir = Quaternion::Euler(r(rng) * 10 * step / 250, r(rng) * 30 * step / 250, 0) * dir;
        p = p + dir * step;
    }
}

void BM_RoadSetUp(benchmark::State& state) {
    World world;
    // The fixed seed gives the same series of roads in each run. The generator lives outside the
    // loop, so later iterations go on to other roads.
    std::mt19937 rng(5);
    for (auto _ : state) {
        float v = 0;
        for (int road = 0; road < 3; ++road) {
            auto& s = GameObject::Create("Road").AddComponent<Spline>();
            LayRoad(s, rng);
            // If pointCount() is 10, k is 3 and the sections run over points 0-3, 3-6 and 6-8.
            // Neighbours share their border point, and the last section takes up the remainder of
            // the division.
            int k = s.pointCount() / 3;
            for (int j = 0; j < 3; ++j) {
                auto& g = GameObject::Create("Generator").AddComponent<SplineMeshGenerator>();
                g.spline = &s;
                g.firstPoint = j * k;
                g.lastPoint = j == 2 ? s.pointCount() - 2 : (j + 1) * k;
                g.startV = v;
                g.Refresh();
                // The next section starts at the V where this one ended, also from one road to the
                // next; v goes back to 0 with a new iteration.
                v = g.lastV();
            }
            // Obstacle placement: a point, then the orientation at the nearest parameter.
            for (int i = 0; i < kObstacles / 3; ++i) {
                // 500 points per road, 3.6 units apart: i = 499 gives 1796.4, still short of the
                // end.
                float d = kRoadLength * static_cast<float>(i) / (kObstacles / 3);
                Vector3 p = s.PositionAt(d);
                benchmark::DoNotOptimize(s.RotationAt(s.NearestDistance(p)));
            }
        }
        // Clearing the world is kept out of the timing, so the figure stands for set-up alone.
        state.PauseTiming();
        for (auto& go : world.objects()) Destroy(*go);
        world.Frame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoadSetUp)->Unit(benchmark::kMillisecond);

class OneRoad : public benchmark::Fixture {
public:
    // The world is made before the objects in it. Seed 5 lays the same road as the first one in
    // BM_RoadSetUp, and Refresh runs here, ahead of the timed queries.
    void SetUp(benchmark::State&) override {
        world = std::make_unique<World>();
        std::mt19937 rng(5);
        spline = &GameObject::Create("Road").AddComponent<Spline>();
        LayRoad(*spline, rng);
        spline->Refresh();
    }
    void TearDown(benchmark::State&) override { world.reset(); }
    std::unique_ptr<World> world;
    // Not owned: the component belongs to the road object, and SetUp assigns the pointer again
    // after a TearDown.
    Spline* spline = nullptr;
};

BENCHMARK_F(OneRoad, PositionAt)(benchmark::State& state) {
    float d = 0;
    for (auto _ : state) {
        // Steps of 7.3 sweep the whole road. The reset comes after d has passed 1800, so a sweep
        // also makes one query just beyond the end, near 1803.
        d = d > kRoadLength ? 0 : d + 7.3f;
        benchmark::DoNotOptimize(spline->PositionAt(d));
    }
}

BENCHMARK_F(OneRoad, NearestDistance)(benchmark::State& state) {
    float d = 0;
    for (auto _ : state) {
        d = d > kRoadLength ? 0 : d + 7.3f;
        // The query point moves along a straight line while the road bends away from it, so the
        // gap to the road varies during a sweep.
        benchmark::DoNotOptimize(spline->NearestDistance(Vector3{2, 1, d}));
    }
}

}  // namespace

BENCHMARK_MAIN();
