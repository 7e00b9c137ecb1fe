/*
 * Checks the run's visuals by building objects from their prefabs, stepping a world a few frames
 * and reading back material colours and particle state. The gate test compares the curtain, glow
 * and frame parts with the palette colour the gate was given, and the burst test follows five
 * particle systems from start to end. Both depend on the fixture filling the palette and
 * registering the prefabs first, and on a frame being stepped between a change and the check of
 * its result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/GSetting.h"
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "run/BallExplore.h"
#include "run/ColorGate.h"
#include "run/GateLook.h"
#include "run/RoadPrefabs.h"
#include "run/RunLinks.h"
#include "run/WhiteGate.h"

using engine::Color;
using engine::GameObject;

namespace {

class RunLooks : public ::testing::Test {
protected:
    RunLooks() {
        GSetting::Init();
        RoadPrefabs::Register();
    }

    // Builds a gate whose colour list holds a single palette entry, so the test knows which colour
    // it must show. The list is filled before Init, and the returned reference belongs to the
    // world's object, not to the caller.
    ColorGate& Gate(int colour) {
        auto& go = engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Run/ColorGate"));
        auto* gate = go.GetComponent<ColorGate>();
        gate->point.listColor = {GSetting::Colors[colour]};
        gate->Init(false, 0);
        return *gate;
    }
    // A missing part is reported by name, but the next line still dereferences it, so the part
    // names must match the prefab's children.
    static engine::render::Material& Of(engine::Component& gate, const char* part) {
        engine::Transform* t = gate.transform().Find(part);
        EXPECT_NE(t, nullptr) << part;
        return *t->gameObject().GetComponent<engine::render::MeshRenderer>()->material();
    }
    // Adds up the differences of the three channels and leaves alpha out, so a half transparent
    // colour still matches its opaque palette entry.
    static float Distance(Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    // The palette colour nearest to c.
    static int Nearest(Color c) {
        // The comparison is strict, so on a tie the lower palette index wins.
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (Distance(c, GSetting::Colors[i]) < Distance(c, GSetting::Colors[best])) best = i;
        return best;
    }
    // The curtain and glows must match the colour almost exactly and be visible. The frame parts
    // must be opaque but may be shaded, so they only need the same nearest palette entry.
    static void ExpectShows(engine::Component& gate, Color rgb, const std::string& what) {
        for (const char* part : {GateLook::kCurtain, GateLook::kGlow[0], GateLook::kGlow[1]}) {
            Color c = Of(gate, part).color;
            EXPECT_LT(Distance(c, rgb), 1e-4f) << what << " " << part;
            EXPECT_GT(c.a, 0.3f) << what << " " << part << " must show";
        }
        for (const char* part : GateLook::kFrame) {
            Color c = Of(gate, part).color;
            EXPECT_GT(c.a, 0.99f) << what << " " << part;
            // White sums to 3.0 and skips this check, because Nearest can only answer with one of
            // the four palette entries.
            if (rgb.r + rgb.g + rgb.b < 2.9f) {
                EXPECT_EQ(Nearest(c), Nearest(rgb)) << what << " " << part;
            }
        }
    }
    engine::World world;
};

// A plain gate gives its body its colour at alpha 0; the gate must still read in that colour,
// each copy in its own, and follow a change of colour the next frame.
TEST_F(RunLooks, EveryGateShowsItsOwnColourEvenAtAlphaZero) {
    ColorGate& pink = Gate(1);
    ColorGate& yellow = Gate(3);
    auto& white = engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Run/WhiteGate"));
    white.GetComponent<WhiteGate>()->Init();
    world.Frame(0.02);

    EXPECT_EQ(Of(pink, "Body").color.a, 0);
    EXPECT_EQ(Of(pink, "Body").emissionColor.a, 0);
    EXPECT_FALSE(pink.gateRender->enabled()) << "the body would draw over the look as a flat slab";
    ExpectShows(pink, GSetting::Colors[1], "pink gate");
    ExpectShows(yellow, GSetting::Colors[3], "yellow gate");
    ExpectShows(*white.GetComponent<WhiteGate>(), Color::White(), "white gate");

    pink.SetColor(GSetting::Colors[2]);
    world.Frame(0.02);
    ExpectShows(pink, GSetting::Colors[2], "pink gate turned");
    // The yellow gate is checked again because a material shared between copies would have turned
    // it too.
    ExpectShows(yellow, GSetting::Colors[3], "the other gate");
}

// A collected ball's burst plays once with its four parts, all in the ball's colour (half
// alpha fading out), and is gone well before the pool takes it back; pickups standing on the
// road emit nothing.
TEST_F(RunLooks, ABallBurstPlaysOnceWithItsPartsInTheBallsColour) {
    auto& go = engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Run/BallExplore"));
    auto* burst = go.GetComponent<BallExplore>();
    // The coin stands there from the first frame, so the last check covers the whole time the
    // burst plays.
    auto& coin = engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/Run/GoldItem"));
    world.Frame(0.02);
    burst->Init({3.5f, 1, 0}, GSetting::Colors[2]);
    world.Frame(0.1);

    Color c = GSetting::Colors[2];
    engine::render::ParticleSystem* parts[] = {burst->exploreEffect.get(), burst->beam.get(),
                                               burst->dust.get(), burst->innerRing.get(),
                                               burst->growRing.get()};
    const char* names[] = {"Explore", "Beam", "Dust", "InnerRing", "GrowRing"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(parts[i], nullptr) << names[i];
        EXPECT_GT(parts[i]->particleCount(), 0) << names[i] << " plays with the burst";
        Color start = parts[i]->colorOverLifetime.Evaluate(0);
        EXPECT_LT(Distance(start, c), 1e-4f) << names[i];
        EXPECT_FLOAT_EQ(start.a, 0.5f) << names[i];
        EXPECT_FLOAT_EQ(parts[i]->colorOverLifetime.Evaluate(1).a, 0) << names[i];
    }
    // The beam goes up.
    float rise = 0;
    // With no particles left the sum stays 0 and the check below fails, so it also needs a living
    // beam.
    for (const auto& p : burst->beam->particles()) rise += p.velocity.y;
    EXPECT_GT(rise, 0);

    for (int i = 0; i < 100; ++i) world.Frame(0.02);  // two seconds
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(parts[i]->IsAlive()) << names[i] << " should have run out";
    auto* sparkle =
        coin.transform().Find("Explore")->gameObject().GetComponent<engine::render::ParticleSystem>();
    EXPECT_FALSE(sparkle->IsAlive()) << "a coin bursts only when taken";
}

}  // namespace
