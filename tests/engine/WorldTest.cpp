/*
 * Checks the life of objects in a World: hook order, activation, deferred destruction, scene
 * loads, cloning, prefabs, lookup, fixed steps and posted work. Most tests attach Recorder
 * components, whose hooks write "label.Hook" entries through g_events into the fixture's events
 * list, and compare that list with the expected order. Tests clear the list after setup when only
 * later hooks matter. The World is a local of each test, so it is destroyed before TearDown
 * detaches the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Points at the running fixture's list between SetUp and TearDown and is null otherwise, in which
// case Note drops the entry.
std::vector<std::string>* g_events = nullptr;

// Writes every hook it receives into the shared event list.
class Recorder : public Component {
public:
    std::string label = "?";
    Ref<Recorder> buddy;  // used by the clone tests
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted and not noted, so frames add no entries and events.back() can still be the Start
    // hook.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (g_events) g_events->push_back(label + "." + hook);
    }
};

// Make goes through World::Current(), so a test has to declare its World before calling it.
class WorldTest : public testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // Built like a scene object: the label is in place before Awake.
    Recorder& Make(const std::string& label, Transform* parent = nullptr) {
        // The build holds Awake back until EndBuild. The label is set in between, so the entries
        // read "R.Awake" and not "?.Awake".
        World::Current().BeginBuild();
        auto& r = GameObject::Create(label, parent).AddComponent<Recorder>();
        r.label = label;
        World::Current().EndBuild();
        return r;
    }
    std::vector<std::string> events;
};

TEST_F(WorldTest, SceneLoadAwakesEverythingBeforeAnyStart) {
    World world;
    world.RegisterScene("S", [&] {
        auto& a = GameObject::Create("A").AddComponent<Recorder>();
        a.label = "A";  // set by the builder before Awake, as scene fields are
        auto& b = GameObject::Create("B", &a.transform()).AddComponent<Recorder>();
        b.label = "B";
    });
    world.LoadSceneNow("S");
    // Awake runs for the whole scene before the first OnEnable, parent before child in both
    // passes. Start is absent because it waits for a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
    world.Frame(0.02);
    EXPECT_EQ(events.back(), "B.Start");
    EXPECT_EQ(events[events.size() - 2], "A.Start");
    EXPECT_EQ(world.activeSceneName(), "S");
}

TEST_F(WorldTest, AddComponentOnActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    World world;
    auto& r = Make("R");
    EXPECT_EQ(events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    EXPECT_EQ(r.updates, 0);
    world.Frame(0.02);
    EXPECT_EQ(events.back(), "R.Start");
    EXPECT_EQ(r.updates, 1);
}

TEST_F(WorldTest, InactiveObjectAwakesOnFirstActivation) {
    World world;
    auto& parent = GameObject::Create("P");
    // An inactive parent makes its children inactive too, so the end of the build in Make does not
    // awaken R.
    parent.SetActive(false);
    auto& r = Make("R", &parent.transform());
    EXPECT_TRUE(events.empty());
    world.Frame(0.02);
    EXPECT_EQ(r.updates, 0);
    parent.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // The second activation repeats OnEnable but not Awake. No frame has run since the first
    // activation, so there is no Start either.
    EXPECT_EQ(events, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    World world;
    auto& r = Make("R");
    auto& child = Make("C", &r.transform());
    Ref<Recorder> ref(r), childRef(child);
    Ref<GameObject> goRef(r.gameObject());
    events.clear();
    Destroy(r.gameObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(ref->IsDestroying());
    // Lookup by name skips an object as soon as it is marked for destruction, although refs to it
    // still hold.
    EXPECT_EQ(GameObject::Find("R"), nullptr);
    world.Frame(0.02);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
    // An emptied Ref throws when used through the arrow, while get() returns null. Code that
    // expects the target to vanish has to test the Ref or use get().
    EXPECT_THROW(ref->label, std::runtime_error);
    // The whole hierarchy is disabled first and then destroyed, parent before child in each pass.
    EXPECT_EQ(events, (std::vector<std::string>{"R.OnDisable", "C.OnDisable", "R.OnDestroy", "C.OnDestroy"}));
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(WorldTest, DestroyingOneComponentKeepsTheObject) {
    World world;
    auto& r = Make("R");
    Ref<Recorder> ref(r);
    Destroy(r);
    world.Frame(0.02);
    EXPECT_FALSE(ref);
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0]->GetComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, SceneLoadKeepsPersistentObjectsOnly) {
    World world;
    world.RegisterScene("One", [&] {
        auto& keep = Make("Keep");
        DontDestroyOnLoad(keep);
        // Not marked itself: it survives the load because its parent does.
        Make("KeepChild", &keep.transform());
        Make("Drop");
    });
    world.RegisterScene("Two", [&] { Make("New"); });
    world.LoadSceneNow("One");
    // Refs, not plain references, since the second load destroys Drop and only a Ref can then be
    // tested.
    Ref<Recorder> keep(GameObject::Find("Keep")->GetComponent<Recorder>());
    Ref<Recorder> drop(GameObject::Find("Drop")->GetComponent<Recorder>());
    world.Frame(0.02);
    world.LoadScene("Two");
    EXPECT_TRUE(drop) << "a load waits for the end of the frame";
    LogCapture log;
    world.Frame(0.02);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_NE(GameObject::Find("KeepChild"), nullptr);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_TRUE(log.Contains("scene: Two"));
    // The persistent object is not started again.
    int starts = 0;
    for (auto& e : events) starts += e == "Keep.Start";
    // Keep started in the first frame, under scene One. A second entry would mean the load had
    // treated it as new.
    EXPECT_EQ(starts, 1);
}

TEST_F(WorldTest, InstantiateDeepCopiesAndPointsInnerRefsAtTheCopies) {
    World world;
    auto& root = Make("Root");
    auto& inner = Make("Inner", &root.transform());
    auto& outside = Make("Outside");
    // One reference points inside the cloned hierarchy and one outside it, as the two are handled
    // differently: the first is redirected to the copy, the second is kept as it is.
    root.buddy = Ref<Recorder>(inner);
    inner.buddy = Ref<Recorder>(outside);
    inner.gameObject().SetTag("Tagged");
    inner.transform().SetLocalPosition({1, 2, 3});
    events.clear();

    GameObject& copy = Instantiate(root.gameObject());
    auto* copyRoot = copy.GetComponent<Recorder>();
    Transform* copyInnerT = copy.transform().Find("Inner");
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyInnerT, nullptr);
    auto* copyInner = copyInnerT->gameObject().GetComponent<Recorder>();
    EXPECT_EQ(copyRoot->buddy.get(), copyInner) << "a reference inside the hierarchy follows the copy";
    EXPECT_EQ(copyInner->buddy.get(), &outside) << "a reference outside stays";
    EXPECT_EQ(copyInner->label, "Inner");
    EXPECT_EQ(copyInnerT->gameObject().tag(), "Tagged");
    EXPECT_EQ(copyInnerT->localPosition(), (Vector3{1, 2, 3}));
    // The copies carry the labels of their originals, so the list cannot tell them apart. Clearing
    // it before Instantiate is what ties these entries to the copies. The labels also show that
    // fields are copied before Awake.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Root.Awake", "Inner.Awake", "Root.OnEnable", "Inner.OnEnable"}));
}

TEST_F(WorldTest, InstantiateOfInactiveTemplateGivesInactiveCopyWithoutAwake) {
    World world;
    auto& t = Make("T");
    t.gameObject().SetActive(false);
    events.clear();
    GameObject& copy = Instantiate(t.gameObject());
    // The copy takes over the template's own inactive flag.
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(events.empty());
    copy.SetActive(true);
    // T already had its Awake inside Make, yet the copy gets one of its own. Having been awakened
    // is not part of what is cloned.
    EXPECT_EQ(events, (std::vector<std::string>{"T.Awake", "T.OnEnable"}));
}

TEST_F(WorldTest, PrefabTemplatesAreNeverAwakenedAndCopiesAre) {
    World world;
    Resources::RegisterPrefab("Prefabs/Test/Thing", [](GameObject& root) {
        auto& r = root.AddComponent<Recorder>();
        r.label = "Thing";
        GameObject::Create("Window", &root.transform());
    });
    GameObject* tmpl = Resources::LoadPrefab("Prefabs/Test/Thing");
    ASSERT_NE(tmpl, nullptr);
    // The root is named after the last part of the path.
    EXPECT_EQ(tmpl->name(), "Thing");
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/Test/Thing"), tmpl) << "built once";
    // A frame leaves the template alone: no hooks run and its update count stays at 0.
    world.Frame(0.02);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tmpl->GetComponent<Recorder>()->updates, 0);
    GameObject& a = Instantiate(*tmpl);
    EXPECT_EQ(events, (std::vector<std::string>{"Thing.Awake", "Thing.OnEnable"}));
    EXPECT_NE(a.transform().Find("Window"), nullptr);
    // Two objects named "Window" exist by now, one in the template and one in the copy. Find must
    // return the copy's, so templates stay hidden from lookup.
    EXPECT_EQ(GameObject::Find("Window"), &a.transform().Find("Window")->gameObject());
    LogCapture log;
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/None"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/None"));
}

TEST_F(WorldTest, FindByNamePathAndTag) {
    World world;
    auto& root = GameObject::Create("Popup");
    auto& window = GameObject::Create("Window", &root.transform());
    auto& close = GameObject::Create("0.BtnClose", &window.transform());
    close.SetTag("Button");
    // The slash separates levels, while the dot is an ordinary character of the name.
    EXPECT_EQ(root.transform().Find("Window/0.BtnClose"), &close.transform());
    EXPECT_EQ(root.transform().Find("Window/Missing"), nullptr);
    EXPECT_EQ(root.transform().Find("0.BtnClose"), nullptr) << "Find looks at direct children";
    EXPECT_EQ(root.transform().FindDeep("0.BtnClose"), &close.transform());
    EXPECT_EQ(GameObject::FindWithTag("Button"), &close);
    // Only the parent is switched off. The button's own flag is untouched, but it no longer counts
    // as active and the tag lookup skips it.
    window.SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Button"), nullptr) << "inactive objects are not found";
}

TEST_F(WorldTest, FrameOrderAndFixedSteps) {
    struct Orderly : Component {
        std::vector<std::string> log;
        void FixedUpdate() override { log.push_back("fixed"); }
        void Update() override { log.push_back("update"); }
        void LateUpdate() override { log.push_back("late"); }
    };
    World world;
    auto& o = GameObject::Create("O").AddComponent<Orderly>();
    world.Frame(0.0);  // start
    o.log.clear();
    // Two steps use 0.04 and leave 0.01 over. That rest is carried along, and the next frame's
    // 0.01 completes a third step.
    world.Frame(0.05);  // two fixed steps of 0.02
    EXPECT_EQ(o.log, (std::vector<std::string>{"fixed", "fixed", "update", "late"}));
    o.log.clear();
    world.Frame(0.01);  // 0.06 in all: one more step
    EXPECT_EQ(o.log, (std::vector<std::string>{"fixed", "update", "late"}));
    EXPECT_NEAR(Time::time(), 0.06f, 1e-6f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(WorldTest, ReparentingKeepsWorldPoseAndActivationFollowsTheParent) {
    World world;
    auto& a = GameObject::Create("A");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetLocalScale({2, 2, 2});
    auto& r = Make("R");
    r.transform().SetPosition({12, 4, 0});
    a.SetActive(false);
    events.clear();
    // The new local values undo A's offset and scale: x is (12 - 10) / 2 = 1, y is 4 / 2 = 2, and
    // the scale is 1 / 2 = 0.5. Moving under an inactive parent also disables R.
    r.transform().SetParent(&a.transform());
    EXPECT_EQ(events, (std::vector<std::string>{"R.OnDisable"}));
    EXPECT_NEAR(r.transform().position().x, 12, 1e-5);
    EXPECT_NEAR(r.transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(r.transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(r.transform().localScale().x, 0.5, 1e-6);
    r.transform().SetParent(&r.transform());  // cycles are refused
    EXPECT_EQ(r.transform().parent(), &a.transform());
}

TEST_F(WorldTest, MainThreadQueueRunsPostedWorkAtTheNextFrame) {
    World world;
    int ran = 0;
    world.Post([&] { ++ran; });
    // Post only queues the work, even when called from the thread that runs the frames.
    EXPECT_EQ(ran, 0);
    world.Frame(0.02);
    EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

TEST_F(WorldTest, APrefabFirstLoadedInsideASceneBuildKeepsTheScenesAwakes) {
    World world;
    Resources::RegisterPrefab("Prefabs/Test/Inner",
                              [](GameObject& root) { root.AddComponent<Recorder>().label = "T"; });
    world.RegisterScene("S", [&] {
        Make("Before");
        // Loading the prefab builds its template while the scene's build is still open and Before
        // is waiting for its Awake. The nested build must neither drop that pending Awake nor give
        // the template one.
        Instantiate(*Resources::LoadPrefab("Prefabs/Test/Inner"));
        Make("After");
    });
    world.LoadSceneNow("S");
    world.Frame(0.02);
    // Checks presence only, not order. A missing "Before" entry would mean the inner build lost
    // what the scene had queued before it.
    for (const char* e : {"Before.Awake", "T.Awake", "After.Awake", "Before.Start", "T.Start"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

}  // namespace
