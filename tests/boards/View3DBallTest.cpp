// The ball preview hook: the first one made is the one the shop reaches, and nothing it is
// asked to do shows a preview.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"
#include "ui/View3DBall.h"

namespace {

bool Shown(const engine::Ref<engine::Transform>& t) {
    return t && t->gameObject().activeSelf();
}

TEST(View3DBallHook, TheFirstIsReachedAndNothingShowsAPreview) {
    engine::World world;
    auto& parent = engine::GameObject::CreateWith<engine::gui::RectTransform>("Shop");
    View3DBall& first = View3DBall::Build(parent);
    View3DBall& second = View3DBall::Build(parent);
    ASSERT_EQ(View3DBall::Instance.get(), &first);
    EXPECT_NE(&second, &first);
    ASSERT_TRUE(first.ballParent);
    ASSERT_TRUE(first.camera);

    first.Show3DBall();
    first.Show3DBall(0.4f);
    first.LoadBall(3);
    first.Hide3DBall();
    // The routine nobody starts shows the ball only over the shop's ball tab; there is no home.
    first.StartCoroutine(first._Show3DBall(0.4f));
    for (int i = 0; i < 50; ++i) world.Frame(0.02);
    EXPECT_FALSE(Shown(first.ballParent));
    EXPECT_FALSE(Shown(first.camera));
    EXPECT_FALSE(first.ball);

    engine::Destroy(first.gameObject());
    world.Frame(0.02);
    EXPECT_FALSE(View3DBall::Instance);
}

}  // namespace
