// The road object templates carry the children and tags the run's components look up.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "run/RoadPrefabs.h"

namespace {

// Looks at direct children alone, not deeper, and gives the first one with that name, or nullptr
// when there is none. That is why the row's Arrow below has to be searched from its Body and not
// from the root.
engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* c : root.transform().children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

TEST(RoadPrefabs, TemplatesHaveTheirNamedChildrenAndTriggers) {
    engine::World world;
    RoadPrefabs::Register();
    RoadPrefabs::Register();  // twice is harmless
    struct Case {
        const char* path;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"Prefabs/Run/GoldItem", {"Explore", "Arrow", "TimeAppear"}},
        {"Prefabs/Run/ColorGate", {"Body", "TimeAppear"}},
        {"Prefabs/Run/WhiteGate", {"Body", "TimeAppear"}},
        {"Prefabs/Run/ColorBallTrap", {"Body", "TimeAppear"}},
        {"Prefabs/Run/StaticBall", {"Arrow", "Shadow", "TimeAppear", "MissStaticTracker"}},
        {"Prefabs/Run/MoveBall", {"Arrow", "Shadow", "TimeAppear", "MissMoveTracker"}},
        {"Prefabs/Run/MisteryBox", {"Box", "Explore", "TimeAppear"}},
        {"Prefabs/Run/BallExplore", {"Explore"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* root = engine::Resources::LoadPrefab(c.path);
        // A missing template stops the test here, since root is dereferenced next. The child
        // checks below carry on after a failure, so one run reports each absent name.
        ASSERT_NE(root, nullptr);
        for (const auto& name : c.children) EXPECT_NE(Child(*root, name), nullptr) << name;
        auto* trigger = root->GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
    }
    auto* gold = engine::Resources::LoadPrefab("Prefabs/Run/GoldItem");
    // Read by position and not by name: the tagged child has to stay first in the template, so
    // another child put ahead of it fails this check.
    EXPECT_EQ(gold->transform().GetChild(0)->gameObject().tag(), "Gold");
    EXPECT_EQ(Child(*engine::Resources::LoadPrefab("Prefabs/Run/MisteryBox"), "Box")->tag(), "Mistery");
    // The ball ends the run on this tag; the template carries it, nothing re-tags it later.
    auto* endBody = Child(*engine::Resources::LoadPrefab("Prefabs/Run/EndGate"), "Body");
    ASSERT_NE(endBody, nullptr);
    EXPECT_EQ(endBody->tag(), "EndGameObj");
    // Unlike the templates in the table, the end gate has its collider looked up on Body, next to
    // the tag, and not on the root.
    EXPECT_NE(endBody->GetComponent<engine::BoxCollider>(), nullptr);
    auto* row = Child(*engine::Resources::LoadPrefab("Prefabs/Run/ColorBallTrap"), "Body");
    EXPECT_NE(Child(*row, "Arrow"), nullptr);
}

}  // namespace
