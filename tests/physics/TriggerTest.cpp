// Trigger events: orders, sweeps, callbacks that stop colliders, inactive objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Writes "Receiver+Other" on enter and "Receiver-Other" on exit; may act on a callback.
class Recorder : public Component {
public:
    // Not owned, and used without a null check, so it must be set before the first trigger event
    // arrives.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        // Logged before onEnter runs, so the entry stays even when the callback throws or stops an
        // object.
        log->push_back(name() + "+" + other.name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { log->push_back(name() + "-" + other.name()); }
};

// The log is shared by the recorders of a test, so the order of its entries is the order in which
// the objects were told.
class Triggers : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;

    // Makes a collider without a Rigidbody. A test that wants it to count as a moving body adds
    // one itself.
    GameObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = true) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        go.AddComponent<Recorder>().log = &log;
        return go;
    }
    // The collider keeps its default size; the distances in the tests count on half a unit from
    // the centre to a face or to the sphere's surface.
    GameObject& Ball(Vector3 at, bool sphere = false) {
        GameObject& go = GameObject::Create("Ball");
        go.transform().SetPosition(at);
        if (sphere)
            go.AddComponent<SphereCollider>().SetTrigger(true);
        else
            go.AddComponent<BoxCollider>().SetTrigger(true);
        go.AddComponent<Rigidbody>();
        go.AddComponent<Recorder>().log = &log;
        return go;
    }
    // One fixed step; returns what it reported.
    std::string Step() {
        // Clearing first drops what was logged between steps, for example by SetActive, so a test
        // that cares about such entries reads the log directly.
        log.clear();
        world.Frame(0.02);
        std::string out;
        for (auto& s : log) out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

struct PathCase {
    const char* what;
    std::vector<float> ballZ;           // ball position per step
    // Read with the index of ballZ, so it needs at least as many entries; an empty string stands
    // for a step without reports.
    std::vector<std::string> expected;  // reports per step
};

TEST_F(Triggers, EnterAndExitFollowThePath) {
    // At -1.05 the ball's front face is at -0.55 and the gate's at -0.5, a gap of 0.05, so nothing
    // is reported. At -1.0 the faces meet exactly, which does not count as contact either. Going
    // from -3 to 3 leaves no overlap at either end, yet enter and exit must both come out of that
    // one step.
    const PathCase cases[] = {
        {"walks in and out", {-3, 0, 0, 3}, {"", "Ball+Gate Gate+Ball", "", "Ball-Gate Gate-Ball"}},
        {"passes through inside one step", {-3, 3}, {"", "Ball+Gate Gate+Ball Ball-Gate Gate-Ball"}},
        {"starts inside", {0, 0}, {"Ball+Gate Gate+Ball", ""}},
        {"stops short", {-3, -1.05f, -1.05f}, {"", "", ""}},
        {"touching faces is not overlapping", {-3, -1.0f}, {"", ""}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& gate = Box("Gate", {0, 0, 0}, {1, 1, 1});
        GameObject& ball = Ball({0, 0, c.ballZ[0]});
        for (size_t i = 0; i < c.ballZ.size(); ++i) {
            // In the first round this is the place where the ball was made, so that step tests a
            // body that has not moved.
            ball.transform().SetPosition({0, 0, c.ballZ[i]});
            EXPECT_EQ(Step(), c.expected[i]) << "step " << i;
        }
        Destroy(gate);
        Destroy(ball);
        // Destroyed objects go at the end of a frame. This step removes them and uses up their
        // last reports before the next case makes its own Gate and Ball.
        Step();
    }
}

TEST_F(Triggers, EntersComeInTheOrderOfContactAlongTheStep) {
    // Made far one first: the order is by contact time, not by creation.
    Box("Far", {0, 0, 6}, {1, 1, 1});
    Box("Near", {0, 0, 2}, {1, 1, 1});
    GameObject& ball = Ball({0, 0, -2});
    Step();
    // The ball covers 8 units. It meets Near with its centre at z 1, after 3 / 8 = 0.375 of the
    // step, and Far at z 5, after 0.875. It ends inside Far, so only Near gets an exit, and that
    // comes after both enters.
    ball.transform().SetPosition({0, 0, 6});
    EXPECT_EQ(Step(), "Ball+Near Near+Ball Ball+Far Far+Ball Ball-Near Near-Ball");
}

TEST_F(Triggers, PairsNeedATriggerAndABody) {
    Box("Solid", {0, 0, 0}, {1, 1, 1}, false);
    // A and B stand at x 5, clear of the ball, so that the ball's body cannot make a pair with
    // them.
    Box("A", {5, 0, 0}, {1, 1, 1});
    Box("B", {5, 0, 0.5f}, {1, 1, 1});  // two triggers without a body overlap: nothing
    GameObject& ball = GameObject::Create("Ball");
    ball.AddComponent<BoxCollider>();  // not a trigger either
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<Recorder>().log = &log;
    EXPECT_EQ(Step(), "");
    // The count shows that no silent contact is kept for pairs that do not qualify.
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0);
}

// The shape tests have a struct of the same name; the unnamed namespaces keep the two apart.
struct SweepCase {
    const char* what;
    bool sphere;
    float stepLength;  // distance travelled in one step, from just before the gate
    Vector3 sideways;  // offset across the gate
    const char* expected;
};

TEST_F(Triggers, FastStepsNeverPassAThinGate) {
    const char* through = "Ball+Gate Gate+Ball Ball-Gate Gate-Ball";
    // With 0.6 the ball ends at z 0.08, inside the gate, so there is no exit; with 2.5 it ends at
    // 1.98, well past it. At 1.4 on both axes the sphere's centre is about 0.57 from the gate's
    // corner, more than its radius of 0.5, so it misses although its bounding box would hit. At
    // 1.4 on one axis the distance is 0.4 and it touches. The 19 unit steps also need the default
    // sweep limit to be no shorter than that.
    const SweepCase cases[] = {
        {"box, slow: ends inside", false, 0.6f, {}, "Ball+Gate Gate+Ball"},
        {"box, two and a half units per step", false, 2.5f, {}, through},
        {"box, very fast", false, 19.0f, {}, through},
        {"sphere, very fast", true, 19.0f, {}, through},
        {"box beside the gate", false, 19.0f, {3, 0, 0}, ""},
        {"sphere past the rounded corner", true, 19.0f, {1.4f, 1.4f, 0}, ""},
        {"sphere grazing an edge", true, 19.0f, {1.4f, 0, 0}, through},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& gate = Box("Gate", {0, 0, 0}, {2, 2, 0.01f});
        float start = -0.52f;  // 0.015 short of touching
        GameObject& ball = Ball(c.sideways + Vector3{0, 0, start}, c.sphere);
        // This step gives the body a pose to sweep from and shows that the small gap is not yet a
        // contact.
        EXPECT_EQ(Step(), "");
        ball.transform().SetPosition(c.sideways + Vector3{0, 0, start + c.stepLength});
        EXPECT_EQ(Step(), c.expected);
        Destroy(gate);
        Destroy(ball);
        Step();
    }
}

TEST_F(Triggers, TeleportsAndHugeMovesAreNotSwept) {
    Box("Gate", {0, 0, 0}, {2, 2, 0.01f});
    GameObject& ball = Ball({0, 0, -5});
    // Without this step there would be no earlier pose, and the silence after the teleport would
    // prove nothing.
    Step();
    ball.transform().SetPosition({0, 0, 5});
    ball.GetComponent<Rigidbody>()->MarkTeleported();
    EXPECT_EQ(Step(), "");
    ball.transform().SetPosition({0, 0, -5});  // the mark lasts one step only
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball Ball-Gate Gate-Ball");
    // The move back is 10 units long, over the limit of 4, so only the end pose counts, and at z 5
    // the ball is clear of the gate.
    ball.GetComponent<Rigidbody>()->SetMaxSweepDistance(4);
    ball.transform().SetPosition({0, 0, 5});
    EXPECT_EQ(Step(), "");
}

TEST_F(Triggers, MovingBodiesSweepAgainstEachOther) {
    GameObject& a = Ball({0, 0, -4});
    GameObject& b = Box("Other", {0, 0, 4}, {1, 1, 0.01f});
    b.AddComponent<Rigidbody>();
    Step();
    // Both move 7 units towards each other, so their offset along z goes from 8 to -6. They are
    // apart before and after the step, and only a sweep using the motion of both finds the
    // contact.
    a.transform().SetPosition({0, 0, 3});  // they cross in the middle of the step
    b.transform().SetPosition({0, 0, -3});
    EXPECT_EQ(Step(), "Ball+Other Other+Ball Ball-Other Other-Ball");
}

struct StopCase {
    const char* what;
    // Runs inside the ball's first enter callback, while later reports of the same step are still
    // to come.
    std::function<void(GameObject& ball, GameObject& first)> stop;
    std::string expected;
};

TEST_F(Triggers, ACollidersStoppedInACallbackHearsNothingMore) {
    // The ball touches two wrong balls in one step and dies on the first.
    auto ballCollider = [](GameObject& g) { return g.GetComponent<Collider>(); };
    // Going from z -2 to 3, the ball meets First after 3 / 5 of the step and Second after 4 / 5.
    // The ball hears of First before First hears of the ball, so stopping either one at that point
    // means that no case expects First+Ball. When the ball itself stops, Second is not reported
    // either.
    const StopCase cases[] = {
        {"ball disables its collider",
         [&](GameObject& b, GameObject&) { ballCollider(b)->SetEnabled(false); }, "Ball+First"},
        {"ball deactivates itself", [](GameObject& b, GameObject&) { b.SetActive(false); }, "Ball+First"},
        {"ball is destroyed", [](GameObject& b, GameObject&) { Destroy(b); }, "Ball+First"},
        {"ball's collider is destroyed", [&](GameObject& b, GameObject&) { Destroy(ballCollider(b)); },
         "Ball+First"},
        // The other side stops: the ball, which knew, hears the exit at once.
        {"first one is recycled", [](GameObject&, GameObject& f) { f.SetActive(false); },
         "Ball+First Ball-First Ball+Second Second+Ball"},
        {"first one is destroyed", [](GameObject&, GameObject& f) { Destroy(f); },
         "Ball+First Ball+Second Second+Ball Ball-First"},  // it stops at the end of the frame
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& first = Box("First", {0, 0, 2}, {1, 1, 1});
        GameObject& second = Box("Second", {0, 0, 3}, {1, 1, 1});
        GameObject& ball = Ball({0, 0, -2});
        Step();
        bool once = false;
        // The callback also runs for Second, so the flag limits the stop to the first contact. It
        // holds references to locals of this round, which is fine as long as the ball is gone
        // before the round ends.
        ball.GetComponent<Recorder>()->onEnter = [&](Collider&) {
            if (!once) c.stop(ball, first);
            once = true;
        };
        ball.transform().SetPosition({0, 0, 3});
        // Some cases destroy an object during the step, after which a plain reference to it would
        // dangle. A Ref tests false by then.
        Ref<GameObject> refs[] = {Ref<GameObject>(&first), Ref<GameObject>(&second), Ref<GameObject>(&ball)};
        EXPECT_EQ(Step(), c.expected);
        // Later steps say nothing more about the stopped one.
        if (refs[2]) refs[2]->transform().SetPosition({0, 0, 3.1f});
        // The ball, if it still exists, was moved to 3.1, which keeps it inside Second, so only
        // the name First is looked for.
        EXPECT_EQ(Step().find("First"), std::string::npos);
        for (auto& r : refs) Destroy(r);
        Step();
    }
}

TEST_F(Triggers, InactiveObjectsNeverReport) {
    GameObject& hidden = Box("Hidden", {0, 0, 0}, {1, 1, 1});
    hidden.SetActive(false);
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject& child = Box("Child", {0, 0, 0}, {1, 1, 1});
    // The child is active when its collider is added and becomes inactive only through its parent,
    // which must silence it just as well.
    child.transform().SetParent(&parent.transform());
    GameObject& off = Box("Off", {0, 0, 0}, {1, 1, 1});
    off.GetComponent<Collider>()->SetEnabled(false);
    Ball({0, 0, 0});
    EXPECT_EQ(Step(), "");
    // Nothing moves here: becoming active on top of the ball is enough for an enter, while Child
    // and Off stay silent.
    hidden.SetActive(true);
    EXPECT_EQ(Step(), "Ball+Hidden Hidden+Ball");
}

TEST_F(Triggers, StoppingWhileTouchingTellsTheOtherSide) {
    GameObject& gate = Box("Gate", {0, 0, 0}, {1, 1, 1});
    Ball({0, 0, 0});
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");
    // The next check reads the log without a step, so the enter reports have to go first.
    log.clear();
    gate.SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"Ball-Gate"});  // at once, and only the live side
    gate.SetActive(true);
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");  // back again: a fresh contact
    Destroy(gate);
    EXPECT_EQ(Step(), "Ball-Gate");  // the destroy happens at the end of the frame
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0);
}

TEST_F(Triggers, ABodyOnTheParentHearsItsChildrenContacts) {
    Box("Gate", {0, 0, 0}, {1, 1, 1});
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.AddComponent<Recorder>().log = &log;
    carrier.transform().SetPosition({0, 0, -5});
    // The ball has a collider but no body of its own; the Rigidbody on the carrier serves for it,
    // and moving the carrier takes the ball along.
    GameObject& ball = GameObject::Create("Ball", &carrier.transform());
    ball.AddComponent<BoxCollider>().SetTrigger(true);
    ball.AddComponent<Recorder>().log = &log;
    carrier.AddComponent<Rigidbody>();  // added after the collider: it still finds it
    Step();
    carrier.transform().SetPosition({0, 0, 5});
    // The collider's own object hears before the object with the body. The gate is told once, and
    // about the collider, so it names Ball and not Carrier.
    EXPECT_EQ(Step(), "Ball+Gate Carrier+Gate Gate+Ball Ball-Gate Carrier-Gate Gate-Ball");
}

TEST_F(Triggers, AFailingCallbackIsLoggedAndTheRestGoOn) {
    LogCapture capture;
    Box("Gate", {0, 0, 0}, {1, 1, 1});
    GameObject& ball = Ball({0, 0, 0});
    // The exception must stop neither the step nor the gate's own enter report.
    ball.GetComponent<Recorder>()->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");
    EXPECT_TRUE(capture.Contains("Ball: boom"));
}

TEST_F(Triggers, BadSizesAreRefused) {
    LogCapture capture;
    GameObject& go = Box("Gate", {0, 0, 0}, {1, 2, 3});
    auto* box = go.GetComponent<BoxCollider>();
    box->SetSize({-1, 1, 1});
    // NaN is not less than zero, so a test for negative sizes alone would let it through.
    box->SetSize({NAN, 1, 1});
    EXPECT_EQ(box->size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(capture.Count("size must be finite and not negative"), 2);
}

TEST_F(Triggers, CopiesOfATemplateRegisterAfresh) {
    GameObject& tpl = world.CreateAsset("Template");
    tpl.AddComponent<BoxCollider>().SetTrigger(true);
    tpl.AddComponent<Recorder>().log = &log;
    GameObject& ball = Ball({0, 0, 0});
    EXPECT_EQ(Step(), "");  // templates live outside the scene
    GameObject& copy = Instantiate(tpl);
    // The copy needs its own log pointer before the step, since its Recorder will write to it.
    copy.GetComponent<Recorder>()->log = &log;
    EXPECT_EQ(Step(), "Ball+Template Template+Ball");
    (void)ball;
}

}  // namespace

namespace {

// A contact needs an enabled body on one side and a trigger on at least one. Nothing moves in this
// test, so the reports come from switching these conditions off and on.
TEST_F(Triggers, LosingTheTriggerFlagOrTheBodyEndsTheContact) {
    GameObject& gate = Box("Gate", {0, 0, 0}, {1, 1, 1});
    GameObject& ball = Ball({0, 0, 0});
    ball.GetComponent<Collider>()->SetTrigger(false);  // the gate is still a trigger
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");
    gate.GetComponent<Collider>()->SetTrigger(false);
    EXPECT_EQ(Step(), "Ball-Gate Gate-Ball");
    gate.GetComponent<Collider>()->SetTrigger(true);
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");
    ball.GetComponent<Rigidbody>()->SetEnabled(false);  // two colliders without a body
    EXPECT_EQ(Step(), "Ball-Gate Gate-Ball");
    ball.GetComponent<Rigidbody>()->SetEnabled(true);
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");
}

TEST_F(Triggers, ASceneLoadInsideACallbackIsSafe) {
    world.RegisterScene("Empty", [] {});
    Box("First", {0, 0, 1}, {1, 1, 1});
    Box("Second", {0, 0, 2}, {1, 1, 1});
    GameObject& ball = Ball({0, 0, -2});
    Step();
    // The load takes the objects away while the step still has reports to give. Second, which the
    // ball would reach later in the same step, and First's own side must then stay silent.
    ball.GetComponent<Recorder>()->onEnter = [&](Collider&) { world.LoadSceneNow("Empty"); };
    ball.transform().SetPosition({0, 0, 3});
    EXPECT_EQ(Step(), "Ball+First");
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0);
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0);
}

}  // namespace

namespace {

TEST_F(Triggers, ABrokenPoseIsLoggedOnceAndTouchesNothing) {
    LogCapture capture;
    GameObject& broken = Box("Broken", {NAN, 0, 0}, {1, 1, 1});
    Box("Gate", {0, 0, 0}, {1, 1, 1});
    Box("Far", {0, 0, 50}, {1, 1, 1});
    GameObject& ball = Ball({0, 0, 0});
    EXPECT_EQ(Step(), "Ball+Gate Gate+Ball");
    ball.transform().SetPosition({INFINITY, 0, 0});
    EXPECT_EQ(Step(), "Ball-Gate Gate-Ball");
    ball.transform().SetPosition({0, 0, 50});  // back to sound numbers: no sweep from infinity
    EXPECT_EQ(Step(), "Ball+Far Far+Ball");
    EXPECT_EQ(capture.Count("Collider Broken: its pose is not finite; it touches nothing"), 1);
    // Broken stays at NaN for three steps and is still logged once, so the message belongs to the
    // change into a bad pose and not to each step.
    EXPECT_EQ(capture.Count("Collider Ball: its pose is not finite; it touches nothing"), 1);
    // With a finite pose the collider takes part again. It also overlaps Far here, but neither of
    // those has a body, so only the ball's pair reports.
    broken.transform().SetPosition({0, 0, 50});
    EXPECT_EQ(Step(), "Ball+Broken Broken+Ball");
}

}  // namespace
