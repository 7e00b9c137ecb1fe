/*
 * Runs the object pool inside a real World, with one template whose copies can be counted by name.
 * The fixture makes the template as an asset, so it outlives the scene loads that give a test a
 * fresh pool. Tests then go through the pool's static calls: CreatePool registers, Spawn and
 * Recycle move copies in and out, and the counting calls show the result. A destroyed object
 * lingers until the next world.Frame, so it matters whether a check stands before or after that
 * call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// Counts its wake-ups, so a test can tell whether a copy woke while it waited in the pool.
class Tile : public engine::Component {
public:
    int awakes = 0;
    int enables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Leaves the pool alone: the template starts unregistered, and a test chooses whether and when to
// register it.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : prefab(world.CreateAsset("Tile")) {
        // Position and scale differ from the defaults on purpose: a copy that kept them would fail
        // the tests that expect a zero position or a scale of one.
        prefab.transform().SetLocalPosition({7, 8, 9});
        prefab.transform().SetLocalScale({3, 3, 3});
        prefab.AddComponent<Tile>();
    }

    // Copies in the scene, wherever they are; the template itself lives outside it.
    int LiveCopies() const {
        // Matches by name, so it relies on copies bearing the template's name. Copies already
        // marked for destruction are left out even if no frame has run since.
        int n = 0;
        for (auto& go : world.objects())
            if (go->name() == "Tile" && !go->IsDestroying()) ++n;
        return n;
    }
    // Counts pools by the name "ObjectPool", the one made on demand. A pool component placed on an
    // object of another name gives 0 here.
    int PoolObjects() const {
        int n = 0;
        for (auto& go : world.objects())
            if (go->name() == "ObjectPool" && !go->IsDestroying()) ++n;
        return n;
    }

    // Must stay above prefab: members are initialised in the order they are declared, and prefab
    // is made by calling world.
    engine::World world;
    GameObject& prefab;
};

// The expected state after steps. pooled and spawned are compared before another frame runs,
// liveCopies after one.
struct Scenario {
    std::string name;
    std::function<void(engine::World&, GameObject& prefab)> steps;
    int pooled;
    int spawned;
    int liveCopies;
};

TEST_F(ObjectPoolTest, EdgeCaseScenarios) {
    // The pool's single copy dies with its parent, so the second Spawn has to make a new one: 0
    // pooled, 1 spawned, 1 live. A failed ASSERT leaves just this lambda, and the scenario's
    // counts are still checked.
    auto destroyedWithParent = [](engine::World& world, GameObject& p) {
        ObjectPool::CreatePool(&p, 1);
        GameObject& row = GameObject::Create("Row");
        Ref<GameObject> first = ObjectPool::Spawn(&p, &row.transform());
        engine::Destroy(row);
        world.Frame(0.02);
        ASSERT_FALSE(first);
        GameObject* next = ObjectPool::Spawn(&p);
        EXPECT_NE(next, nullptr);
    };
    const std::vector<Scenario> scenarios = {
        {"CreatePool twice makes the copies once",
         [](engine::World&, GameObject& p) {
             ObjectPool::CreatePool(&p, 5);
             ObjectPool::CreatePool(&p, 5);
         },
         5, 0, 5},
        {"spawning past the pool makes one new copy",
         [](engine::World&, GameObject& p) {
             ObjectPool::CreatePool(&p, 5);
             // The first five calls empty the pool and the sixth makes a copy, which counts as
             // spawned like the others.
             for (int i = 0; i < 6; ++i) ObjectPool::Spawn(&p);
         },
         0, 6, 6},
        {"recycling all six fills the pool to six",
         [](engine::World&, GameObject& p) {
             ObjectPool::CreatePool(&p, 5);
             std::vector<GameObject*> copies;
             // All six must be out at once. Recycling inside this loop would hand the same copy
             // out again and the pool would never grow past five.
             for (int i = 0; i < 6; ++i) copies.push_back(ObjectPool::Spawn(&p));
             for (GameObject* c : copies) ObjectPool::Recycle(c);
         },
         6, 0, 6},
        {"a copy destroyed with its parent is dropped and replaced", destroyedWithParent, 0, 1, 1},
        {"a waiting copy destroyed elsewhere is not counted",
         [](engine::World& world, GameObject& p) {
             ObjectPool::CreatePool(&p, 2);
             engine::Destroy(ObjectPool::GetPooled(&p).front());
             // The frame completes the destruction, so the count must cope with an entry whose
             // object is gone. The next scenario covers an entry that is still dying.
             world.Frame(0.02);
         },
         1, 0, 1},
        {"a waiting copy being destroyed is never handed out",
         [](engine::World&, GameObject& p) {
             ObjectPool::CreatePool(&p, 1);
             GameObject* doomed = ObjectPool::GetPooled(&p).front();
             // With no frame in between, the dying copy still exists and is the pool's one entry.
             // Spawn has to pass over it and make another.
             engine::Destroy(doomed);
             EXPECT_NE(ObjectPool::Spawn(&p), doomed);
         },
         0, 1, 1},
        {"a copy destroyed this frame is neither counted nor pooled by RecycleAll",
         [](engine::World&, GameObject& p) {
             ObjectPool::CreatePool(&p, 1);
             GameObject* a = ObjectPool::Spawn(&p);
             // The pool held one copy, so this second one is new. With the first destroyed,
             // RecycleAll has one copy to take back: 1 pooled, 0 spawned.
             ObjectPool::Spawn(&p);
             engine::Destroy(a);
             ObjectPool::RecycleAll(&p);
             EXPECT_EQ(a->transform().parent(), nullptr) << "a dying copy is not moved";
         },
         1, 0, 1},
        {"recycling twice destroys the copy",
         [](engine::World& world, GameObject& p) {
             ObjectPool::CreatePool(&p, 1);
             GameObject* a = ObjectPool::Spawn(&p);
             ObjectPool::Recycle(a);
             // The copy is already waiting in the pool. The second call must also take it off the
             // waiting list, or the pooled count would be 1 instead of 0.
             ObjectPool::Recycle(a);
             world.Frame(0.02);
         },
         0, 0, 0},
        {"RecycleAll of every template",
         [](engine::World&, GameObject& p) {
             // A size of 0 makes no copies but still registers the template, so the three copies
             // spawned next are tracked and RecycleAll can find them.
             ObjectPool::CreatePool(&p, 0);
             for (int i = 0; i < 3; ++i) ObjectPool::Spawn(&p);
             ObjectPool::RecycleAll();
         },
         3, 0, 3},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario in a fresh scene, so the pool starts empty.
        world.RegisterScene("Empty", [] {});
        world.LoadSceneNow("Empty");
        s.steps(world, prefab);
        // Read before the frame below, so the counts must be right while destroyed objects still
        // linger.
        EXPECT_EQ(ObjectPool::CountPooled(&prefab), s.pooled);
        EXPECT_EQ(ObjectPool::CountSpawned(&prefab), s.spawned);
        // The total equals the template's own count because no other template is registered in the
        // fresh scene.
        EXPECT_EQ(ObjectPool::CountAllPooled(), s.pooled);
        world.Frame(0.02);
        EXPECT_EQ(LiveCopies(), s.liveCopies);
        EXPECT_EQ(PoolObjects(), 1);
    }
}

TEST_F(ObjectPoolTest, WaitingCopiesStayAsleepUnderThePool) {
    // An active template is the hard case, since a copy made from it would normally wake at once.
    // The zero awakes below show that the copies were made asleep.
    prefab.SetActive(true);
    ObjectPool::CreatePool(&prefab, 3);
    EXPECT_TRUE(prefab.activeSelf()) << "the template's active flag is restored";
    for (GameObject* copy : ObjectPool::GetPooled(&prefab)) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &ObjectPool::instance().transform());
        EXPECT_EQ(copy->GetComponent<Tile>()->awakes, 0);
    }
}

TEST_F(ObjectPoolTest, SpawnedCopyLandsUnderTheParentAtTheLocalPose) {
    const Vector3 pos{1, 2, 3};
    const Quaternion rot = Quaternion::Euler(0, 0, 90);

    struct Case {
        const char* name;
        int poolSize;  // -1: never registered
        bool recycledFirst;
    };
    for (Case c : {Case{"from a filled pool", 2, false}, Case{"made past an empty pool", 0, false},
                   Case{"after a recycle", 1, true}, Case{"of an unregistered template", -1, false}}) {
        SCOPED_TRACE(c.name);
        world.RegisterScene("Empty", [] {});
        world.LoadSceneNow("Empty");
        GameObject& p = GameObject::Create("Parent");
        p.transform().SetLocalPosition({100, 0, 0});
        // The parent's offset and scale tell local from world coordinates: read as a world
        // position, {1, 2, 3} would become the local position {-49.5, 1, 1.5}.
        p.transform().SetLocalScale({2, 2, 2});
        if (c.poolSize >= 0) ObjectPool::CreatePool(&prefab, c.poolSize);
        // With a pool of one, the Spawn below gets this same copy back. It must lose the {5, 5, 5}
        // pose, and its awakes must stay at 1, as it woke here already.
        if (c.recycledFirst) ObjectPool::Recycle(ObjectPool::Spawn(&prefab, Vector3{5, 5, 5}));

        GameObject* copy = ObjectPool::Spawn(&prefab, &p.transform(), pos, rot);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().parent(), &p.transform());
        EXPECT_EQ(copy->transform().localPosition(), pos);
        // Compared as an angle with a tolerance, because rounding may change the quaternion's
        // components slightly.
        EXPECT_NEAR(Quaternion::Angle(copy->transform().localRotation(), rot), 0, 1e-3);
        EXPECT_EQ(copy->transform().localScale(), Vector3::One());
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->GetComponent<Tile>()->awakes, 1);
        // Copies of an unregistered template are handed out but not tracked.
        EXPECT_EQ(ObjectPool::IsSpawned(copy), c.poolSize >= 0);
    }
}

TEST_F(ObjectPoolTest, UnregisteredCopyIsDestroyedOnRecycleAndLeavesItsParentAtOnce) {
    GameObject& list = GameObject::Create("List");
    GameObject* copy = ObjectPool::Spawn(&prefab, &list.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    Ref<GameObject> ref = copy;
    ObjectPool::Recycle(copy);
    // Checked before any frame runs: Recycle must detach the copy itself, as the destruction comes
    // later.
    EXPECT_EQ(list.transform().childCount(), 0) << "a list being rebuilt must not see it";
    world.Frame(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0);
}

TEST_F(ObjectPoolTest, RecyclingTheTemplateItselfIsRefused) {
    ObjectPool::CreatePool(&prefab, 1);
    engine::LogCapture log;
    ObjectPool::Recycle(&prefab);
    EXPECT_TRUE(log.Contains("refused to recycle the template Tile"));
    // A recycled copy would now sit under the pool. The Spawn after the frame also shows that the
    // template was not destroyed.
    EXPECT_EQ(prefab.transform().parent(), nullptr);
    world.Frame(0.02);
    EXPECT_NE(ObjectPool::Spawn(&prefab), nullptr);
}

TEST_F(ObjectPoolTest, MissingTemplateIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    // Both calls must return normally on a null template, and Spawn passes the null on to its
    // caller.
    ObjectPool::CreatePool(nullptr, 3);
    EXPECT_EQ(ObjectPool::Spawn(nullptr), nullptr);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 0);
    EXPECT_TRUE(log.Contains("ObjectPool: CreatePool without a template"));
    EXPECT_TRUE(log.Contains("ObjectPool: Spawn without a template"));
}

TEST_F(ObjectPoolTest, PoolDiesWithItsSceneAndIsRebuilt) {
    GameObject& keeper = GameObject::Create("Keeper");
    engine::DontDestroyOnLoad(keeper);
    world.RegisterScene("A", [] {});
    world.RegisterScene("B", [] {});
    world.LoadSceneNow("A");
    // Comes after scene A is loaded, so that the pool belongs to A and goes when B replaces it.
    ObjectPool::CreatePool(&prefab, 3);
    Ref<ObjectPool> oldPool = &ObjectPool::instance();
    Ref<GameObject> kept = ObjectPool::Spawn(&prefab, &keeper.transform());
    Ref<GameObject> waiting = ObjectPool::GetPooled(&prefab).front();

    // Unlike LoadSceneNow, this takes effect during the next frame.
    world.LoadScene("B");
    world.Frame(0.02);
    EXPECT_FALSE(oldPool);
    EXPECT_FALSE(waiting) << "waiting copies die with the pool";
    ASSERT_TRUE(kept) << "a copy under a kept parent lives on";

    // Asking for a count already brings a new pool into being, which is why one pool object is
    // found below.
    EXPECT_EQ(ObjectPool::CountPooled(&prefab), 0) << "the new pool knows nothing of the old one";
    EXPECT_FALSE(ObjectPool::IsSpawned(kept.get()));
    EXPECT_EQ(PoolObjects(), 1);
    EXPECT_NE(&ObjectPool::instance(), oldPool.get());

    ObjectPool::Recycle(kept.get());
    world.Frame(0.02);
    EXPECT_FALSE(kept) << "its record died with the old pool, so recycling destroys it";
    ObjectPool::CreatePool(&prefab, 2);
    EXPECT_EQ(ObjectPool::CountPooled(&prefab), 2);
}

TEST_F(ObjectPoolTest, StartupPoolsFollowTheirMode) {
    struct Case {
        StartupPoolMode mode;
        int afterLoad, afterFrame;
    };
    for (Case c : {Case{StartupPoolMode::OnCreate, 2, 2}, Case{StartupPoolMode::OnFirstFrame, 0, 2},
                   Case{StartupPoolMode::CallManually, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        world.RegisterScene("Placed", [this, c] {
            auto& pool = GameObject::Create("ScenePool").AddComponent<ObjectPool>();
            // The settings are filled in after AddComponent returns, so the count of 2 for
            // OnCreate needs the pool to read them once the builder is done.
            pool.startupPoolMode = c.mode;
            pool.startupPools.push_back({2, &prefab});
        });
        world.LoadSceneNow("Placed");
        EXPECT_EQ(ObjectPool::CountPooled(&prefab), c.afterLoad);
        world.Frame(0.02);
        EXPECT_EQ(ObjectPool::CountPooled(&prefab), c.afterFrame);
        // Called twice to show that it adds nothing once the pools exist: CallManually goes from 0
        // to 2 on the first call, and the other modes stay at 2.
        ObjectPool::CreateStartupPools();
        ObjectPool::CreateStartupPools();
        EXPECT_EQ(ObjectPool::CountPooled(&prefab), 2);
        EXPECT_EQ(PoolObjects(), 0) << "the placed pool is used; none is made";
    }
}

TEST_F(ObjectPoolTest, ExtensionsWorkOnComponents) {
    Tile* tile = prefab.GetComponent<Tile>();
    ObjectPoolExtensions::CreatePool(tile, 2);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(tile), 2);

    Tile* a = ObjectPoolExtensions::Spawn(tile);
    Tile* b = ObjectPoolExtensions::Spawn(tile, Vector3{1, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, tile);
    EXPECT_EQ(a->transform().parent(), nullptr);
    // Spawning without a pose gives zero, not the template's {7, 8, 9}.
    EXPECT_EQ(a->transform().localPosition(), Vector3::Zero());
    EXPECT_EQ(ObjectPoolExtensions::GetSpawned(tile), (std::vector<Tile*>{a, b})) << "oldest first";

    std::vector<Tile*> list{tile};
    // The last argument keeps what the list already holds: one entry plus two spawned copies makes
    // 3.
    ObjectPoolExtensions::GetSpawned(tile, list, true);
    EXPECT_EQ(list.size(), 3u);

    ObjectPoolExtensions::Recycle(a);
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(tile), 1);
    ObjectPoolExtensions::RecycleAll(tile);
    EXPECT_EQ(ObjectPoolExtensions::GetPooled(tile).size(), 2u);
}

}  // namespace
