/*
 * Builds road objects in a bare world and checks the colours, lanes, movement and trigger places
 * they take on. Where an object needs a road point, the point is filled in before Init reads it,
 * and frames are then stepped by hand where time matters. Tests that depend on the run's speed or
 * position write them into a shared road builder, made on first request. The last test uses the
 * real templates and pools and drives a collector past them to see what is returned, left alone or
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "run/Collector.h"
#include "run/ColorBallTrap.h"
#include "run/ColorGate.h"
#include "run/InfiniteRun.h"
#include "run/MoveBall.h"
#include "run/RoadLook.h"
#include "run/RoadPrefabs.h"
#include "run/StaticBall.h"
#include "run/WhiteGate.h"

using engine::Color;
using engine::GameObject;

namespace {

class RoadObjectsTest : public ::testing::Test {
protected:
    RoadObjectsTest() { GSetting::Init(); }

    // The scene's road builder, whose position and speed the road objects read.
    InfiniteRun& Road() {
        // Made on first use and found through Instance afterwards, so repeated calls in one test
        // give the same builder. The dereference below relies on AddComponent having set Instance.
        if (!InfiniteRun::Instance) GameObject::Create("InfiniteRun").AddComponent<InfiniteRun>();
        return *InfiniteRun::Instance;
    }

    // Entry 0 of listColor is the colour to take and the other three follow in palette order: take
    // 2 gives 2, 0, 1, 3. The checks of which ball or gate shows which colour rest on this order.
    static CSplinePoint Point(int take, int line = 1, bool four = false) {
        CSplinePoint p;
        p.line = line;
        p.isFourBall = four;
        p.listColor.push_back(GSetting::Colors[take]);
        for (int i = 0; i < 4; ++i)
            if (i != take) p.listColor.push_back(GSetting::Colors[i]);
        return p;
    }
    engine::World world;
};

TEST_F(RoadObjectsTest, AFakeBallNeverShowsTheColourToTake) {
    // Taking the first palette colour, the fake shows the second; otherwise the first.
    struct Case {
        int take, fake;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}};
    for (auto c : cases) {
        auto& go = GameObject::Create("1-staticball");
        auto& ball = go.AddComponent<StaticBall>();
        ball.point = Point(c.take);
        ball.Init(1, true);
        EXPECT_EQ(RoadLook::PaintOf(*ball.ball), c.fake) << "take " << c.take;
        // Init is called a second time on the same object, so it has to repaint the ball and keep
        // nothing of the fake colour.
        ball.Init(1, false);
        EXPECT_EQ(RoadLook::PaintOf(*ball.ball), c.take) << "real ball, take " << c.take;
    }
}

TEST_F(RoadObjectsTest, BallsStandOnTheirLanes) {
    struct Case {
        int line;
        bool four;
        float x;
    } cases[] = {{0, false, -3.5f}, {1, false, 0},     {2, false, 3.5f}, {3, false, 3.5f},
                 {0, true, -3.75f}, {1, true, -1.25f}, {2, true, 1.25f}, {3, true, 3.75f}};
    for (auto c : cases) {
        auto& go = GameObject::Create("2-staticball");
        auto& ball = go.AddComponent<StaticBall>();
        ball.point = Point(0, c.line, c.four);
        ball.Init(c.line, false);
        EXPECT_FLOAT_EQ(ball.ball->transform().localPosition().x, c.x)
            << c.line << (c.four ? " of 4" : " of 3");
        EXPECT_FLOAT_EQ(ball.ball->transform().localPosition().y, 1);
    }
}

TEST_F(RoadObjectsTest, RowOrderPutsTheColourToTakeOnTheLine) {
    // Line 2 on three lanes: right = entry 0, left = entry 1, middle = entry 2, hidden = entry 3.
    auto& go = GameObject::Create("3-colorball");
    auto& row = go.AddComponent<ColorBallTrap>();
    row.point = Point(2, 2);
    row.Init();
    row.SetLineColor(2);
    // With listColor as 2, 0, 1, 3, the right ball becomes 2, the left 0, the middle 1 and the
    // hidden one 3.
    EXPECT_EQ(RoadLook::PaintOf(*row.ballThree), RoadLook::PaletteIndex(row.point.listColor[0]));
    EXPECT_EQ(RoadLook::PaintOf(*row.ballOne), RoadLook::PaletteIndex(row.point.listColor[1]));
    EXPECT_EQ(RoadLook::PaintOf(*row.ballTwo), RoadLook::PaletteIndex(row.point.listColor[2]));
    EXPECT_EQ(RoadLook::PaintOf(*row.ballFour), RoadLook::PaletteIndex(row.point.listColor[3]));
    EXPECT_FALSE(row.ballFour->activeSelf());
    EXPECT_FLOAT_EQ(row.ballThree->transform().localPosition().x, 3.5f);

    // Line 3 on three lanes would hand the colour to the hidden ball: the outer ball takes it.
    row.SetLineColor(3);
    EXPECT_EQ(RoadLook::PaintOf(*row.ballThree), RoadLook::PaletteIndex(row.point.listColor[0]));
}

TEST_F(RoadObjectsTest, AMovingBallStartsOnLaneTwoAndTurnsAtFour) {
    auto& go = GameObject::Create("4-moveball");
    auto& ball = go.AddComponent<MoveBall>();
    ball.point = Point(0, 0);
    ball.Init(2, false);
    EXPECT_FLOAT_EQ(ball.ball->transform().localPosition().x, 3.5f);
    world.Frame(0.05);  // 0.5 units right: 4.0, where it turns
    EXPECT_FALSE(ball.isMoveRight);
    float maxX = 0, minX = 0;
    // At 10 units a second, 100 frames of 0.02 s cover 20 units, enough for the 8 units to the
    // left edge and the way back. A step is 0.2 units, hence the lower bound of -4.21: the ball
    // may pass -4 by one step before it turns.
    for (int i = 0; i < 100; ++i) {
        world.Frame(0.02);
        float x = ball.ball->transform().localPosition().x;
        maxX = std::max(maxX, x);
        minX = std::min(minX, x);
    }
    EXPECT_LE(maxX, 4.01f);
    EXPECT_GE(minX, -4.21f);
    EXPECT_LE(minX, -4.0f);
}

TEST_F(RoadObjectsTest, ATrollGateShowsItsTrueColourWhenTheBallIsClose) {
    // A reference, so each later write to position moves the road builder's own value, against
    // which the gate measures its distance.
    float& position = Road().currPosition;
    position = 50;
    Road().speedDefault = 30;
    auto& go = GameObject::Create("5-colorgate");
    auto& body = GameObject::Create("Body", &go.transform());
    body.AddComponent<engine::render::MeshRenderer>().SetMaterial(
        std::make_shared<engine::render::Material>());
    auto& gate = go.AddComponent<ColorGate>();
    gate.point = Point(3);
    gate.point.distance = 50 + 60;  // 2 s ahead
    // Speed, position and point.distance have to be set by now, because the interval is worked out
    // here: 60 units at speed 30 are 2 s, which gives 0.5 s.
    gate.Init(true, position);
    EXPECT_FLOAT_EQ(gate.changeColorTimer, 0.5f);
    ASSERT_EQ(gate.listColor.size(), 3u);
    for (auto& c : gate.listColor) EXPECT_NE(RoadLook::PaletteIndex(c), 3);
    // The ball closes in: true colour once less than 0.3 s (9 units) away.
    while (gate.point.distance - position >= 9) {
        // Checked before the move, so the distance is still 9 or more here. Each pass moves 0.6
        // units in 0.02 s, the same 30 units a second as the set speed.
        EXPECT_FALSE(gate.isLoadCorrectGate);
        position += 0.6f;
        world.Frame(0.02);
    }
    world.Frame(0.02);
    EXPECT_TRUE(gate.isLoadCorrectGate);
    for (int i = 0; i < 30; ++i) world.Frame(0.02);
    EXPECT_EQ(RoadLook::PaletteIndex(gate.gateColor), 3);
    EXPECT_EQ(RoadLook::PaletteIndex(gate.gateRender->material()->color), 3);
}

TEST_F(RoadObjectsTest, ATrollGateSpawnedCloseGetsANegativeInterval) {
    auto& go = GameObject::Create("6-colorgate");
    auto& gate = go.AddComponent<ColorGate>();
    gate.point = Point(1);
    gate.point.distance = 50 + 9;  // 0.3 s ahead at 30
    gate.Init(true, 50);
    EXPECT_LT(gate.changeColorTimer, 0);
    // A plain gate is drawn with alpha 0.
    auto& go2 = GameObject::Create("7-colorgate");
    auto& body = GameObject::Create("Body", &go2.transform());
    body.AddComponent<engine::render::MeshRenderer>().SetMaterial(
        std::make_shared<engine::render::Material>());
    auto& plain = go2.AddComponent<ColorGate>();
    plain.point = Point(1);
    plain.Init(false, 50);
    EXPECT_FLOAT_EQ(plain.gateRender->material()->color.a, 0);
    EXPECT_FLOAT_EQ(plain.gateRender->material()->emissionColor.a, 0);
}

TEST_F(RoadObjectsTest, AWhiteGateTriggerSitsFurtherBackAtHigherSpeed) {
    for (float s : {30.0f, 36.0f}) {
        Road().speedDefault = s;  // no carrier: the road's own speed
        auto& go = GameObject::Create("8-whitegate");
        // The box goes on before the gate, whose Init shifts it through gateCollider. The shift is
        // the way covered in 0.05 s: 1.5 units at speed 30 and 1.8 at 36.
        go.AddComponent<engine::BoxCollider>();
        auto& gate = go.AddComponent<WhiteGate>();
        gate.Init();
        EXPECT_FLOAT_EQ(gate.gateCollider->center().z, -0.05f * s);
    }
}

}  // namespace

namespace {

// The recycler behind the ball sends every passed road object back to its pool by the root's
// tag; a tagged object without its component is not the pool's, and note pickups are destroyed.
TEST_F(RoadObjectsTest, TheCollectorRecyclesPassedObjectsByTheirTag) {
    RoadPrefabs::Register();
    struct Case {
        const char* prefab;
        const char* tag;
    } cases[] = {
        {"Prefabs/Run/GoldItem", "GoldItem"},     {"Prefabs/Run/ColorGate", "ColorGate"},
        {"Prefabs/Run/WhiteGate", "WhiteGate"},   {"Prefabs/Run/ColorBallTrap", "ColorTrap"},
        {"Prefabs/Run/StaticBall", "StaticBall"}, {"Prefabs/Run/MoveBall", "MoveBall"},
        {"Prefabs/Run/MisteryBox", "MisteryBox"}, {"Prefabs/Run/BallExplore", "BallExplore"},
    };
    GameObject& parent = GameObject::Create("Obstascle");
    std::vector<std::pair<GameObject*, engine::Ref<GameObject>>> spawned;
    float z = 10;
    for (auto c : cases) {
        GameObject* prefab = engine::Resources::LoadPrefab(c.prefab);
        ASSERT_NE(prefab, nullptr) << c.prefab;
        ObjectPool::CreatePool(prefab, 1);
        GameObject* go =
            ObjectPool::Spawn(prefab, &parent.transform(), {0, 0, z}, engine::Quaternion::Identity());
        go->SetTag(c.tag);
        // The Ref tells a recycled object from a destroyed one: after recycling it still holds,
        // and the object is merely inactive.
        spawned.emplace_back(prefab, engine::Ref<GameObject>(go));
        z += 10;
    }
    // Not the pool's: tagged like a ball, without the ball's component.
    GameObject& stray = GameObject::Create("stray", &parent.transform());
    stray.SetTag("StaticBall");
    stray.AddComponent<engine::BoxCollider>().SetTrigger(true);
    stray.transform().SetPosition({0, 1, z});
    GameObject& note = GameObject::Create("Note_1", &parent.transform());
    note.SetTag("NoteEvent");
    note.AddComponent<engine::BoxCollider>().SetTrigger(true);
    note.transform().SetPosition({0, 1, z + 10});
    engine::Ref<GameObject> noteRef(note);

    GameObject& collector = GameObject::Create("Collector");
    auto& box = collector.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    // Two units deep and moved 0.6 at a time, the box stays over each object for several frames
    // and can't step across one.
    box.SetSize({30, 20, 2});
    collector.AddComponent<engine::Rigidbody>();
    collector.AddComponent<Collector>();
    // The templates stand at z 10 to 80, the stray at 90 and the note at 100, so the sweep up to
    // 110 passes all of them.
    for (float at = 0; at < z + 20; at += 0.6f) {  // 30 units a second
        collector.transform().SetPosition({0, 1, at});
        world.Frame(0.02);
    }
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(ObjectPool::CountSpawned(spawned[i].first), 0) << cases[i].tag;
        ASSERT_TRUE(spawned[i].second);
        EXPECT_FALSE(spawned[i].second->activeSelf()) << cases[i].tag;
    }
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_FALSE(noteRef);
}

}  // namespace
