/*
 * Checks how a settings window enters and leaves, either sliding from one side or fading, and how
 * the service's Shake turns a box and sets it upright again. Each window is built under
 * popupParent and shown and hidden through ShowUI and HideUI, with frames of 0.02 s run in
 * between.
 */
#include "UiFixture.h"
#include "data/GSetting.h"
#include "ui/SettingUI.h"
#include "ui/UIBuild.h"

namespace uitest {
namespace {

class SettingWindowTest : public UiFixture {
protected:
    // The animation and the side are set before SettingWindow, which already places a sliding
    // window at its start position. The scene owns the window; a caller that makes several
    // destroys each one itself.
    SettingUI& MakeWindow(WAnimation animation, WStartPos from) {
        auto& root =
            engine::GameObject::CreateWith<engine::gui::RectTransform>("Shop", ui->popupParent.get());
        UIBuild::Panel(root, "Window", {800, 600}, UIBuild::kPanel);
        auto& w = root.AddComponent<SettingUI>();
        w.windowAnimation = animation;
        w.windowStartPos = from;
        w.SettingWindow();
        return w;
    }
};

TEST_F(SettingWindowTest, MoveWindowsSlideFromTheirSideAndBack) {
    struct Case {
        WStartPos from;
        engine::Vector3 start;
    };
    const Case cases[] = {{WStartPos::TOP, GSetting::TopPos},
                          {WStartPos::BOTTOM, GSetting::BottomPos},
                          {WStartPos::LEFT, GSetting::LeftPos},
                          {WStartPos::RIGHT, GSetting::RightPos}};
    for (const Case& c : cases) {
        SettingUI& w = MakeWindow(WAnimation::MOVE, c.from);
        EXPECT_FLOAT_EQ(w.window->localPosition().x, c.start.x);
        EXPECT_FLOAT_EQ(w.window->localPosition().y, c.start.y);
        w.ShowUI();
        Steps(5);  // 0.1 s of 0.2
        // Adding both distances covers sideways and vertical slides with one check, as the other
        // coordinate rests at 0.
        EXPECT_GT(std::abs(w.window->localPosition().x) + std::abs(w.window->localPosition().y), 100);
        Steps(8);
        EXPECT_FLOAT_EQ(w.window->localPosition().x, 0);
        EXPECT_FLOAT_EQ(w.window->localPosition().y, 0);
        EXPECT_TRUE(w.isShown());
        w.HideUI();
        Steps(13);
        EXPECT_FLOAT_EQ(w.window->localPosition().x, c.start.x);
        EXPECT_FLOAT_EQ(w.window->localPosition().y, c.start.y);
        EXPECT_FALSE(w.isShown());
        engine::Destroy(w.gameObject());
        Step();
    }
}

TEST_F(SettingWindowTest, FadeWindowHidesByDeactivatingAndAnInactiveFaderDoesNothing) {
    SettingUI& w = MakeWindow(WAnimation::FADE, WStartPos::TOP);
    ASSERT_TRUE(w.aniFade);
    w.ShowUI();
    EXPECT_LT(w.window->gameObject().GetComponent<engine::gui::Image>()->color.a, 0.2f)
        << "starts from clear";
    Steps(12);
    EXPECT_FLOAT_EQ(w.window->gameObject().GetComponent<engine::gui::Image>()->color.a, 1);
    w.HideUI();
    Steps(12);
    EXPECT_FALSE(w.isShown());
    w.aniFade->Fade(0, 1, 0.2f, ActionAfterFade::REMOVE_OBJECT);  // inactive: no fade, no removal
    Steps(12);
    EXPECT_FALSE(w.window->gameObject().IsDestroying());
    // Still 0 rather than the requested 1, which shows that the fade never ran.
    EXPECT_FLOAT_EQ(w.window->gameObject().GetComponent<engine::gui::Image>()->color.a, 0);
}

TEST_F(SettingWindowTest, ShakeJittersWithinTenDegreesAndRestores) {
    auto& target = UIBuild::Rect(ui->gameObject(), "Box", {100, 100});
    ui->Shake(target, 0.3f);
    float widest = 0;
    for (int i = 0; i < 14; ++i) {
        float z = target.localEulerAngles().z;
        // Angles read back from 0 to 360, so a tilt of -5 appears as 355; subtracting 360 restores
        // the sign before the limit is checked.
        if (z > 180) z -= 360;
        EXPECT_LE(std::abs(z), 10.01f);
        widest = std::max(widest, std::abs(z));
        Step();
    }
    Steps(3);
    // Without this, a box that never moved would pass the limit of ten degrees.
    EXPECT_GT(widest, 0.5f);
    EXPECT_NEAR(target.localEulerAngles().z, 0, 1e-3);
    // With no time to run, the box must be upright as soon as the call returns.
    ui->Shake(target, 0);
    EXPECT_NEAR(target.localEulerAngles().z, 0, 1e-3);
}

}  // namespace
}  // namespace uitest
