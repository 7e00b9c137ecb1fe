/*
 * Drags a scroll view with simulated touches and reads back the content's position, speed and
 * normalized position. A listener records how often the position changed and its last value. Drag
 * sends one move a frame, so its step size sets the finger's speed, and the plain Steps after it
 * let inertia or the elastic pull run. The content hangs from the view's top edge, so
 * anchoredPosition.y is 0 at the top and the content height minus 800 at the bottom, 1200 for the
 * default list.
 */
#include "GuiFixture.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/ScrollRect.h"

namespace guitest {
namespace {

using engine::gui::ScrollRect;

// A 600x800 view over a 600x2000 list whose top starts at the view's top.
class ScrollTest : public GuiFixture {
protected:
    void SetUp() override {
        // The base must run first, because Make needs the canvas it creates.
        GuiFixture::SetUp();
        view = &Make("Scroll", nullptr, {600, 800});
        // The content has no graphic of its own, so this image is what a touch on the list hits.
        view->gameObject().AddComponent<engine::gui::Image>();
        content = &Make("Content", view, {600, 2000});
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) {
            ++changes;
            last = p;
        });
        Step();
    }

    // Drags from (540, y0) to (540, y1) in steps of dy pixels a frame, then lets go.
    void Drag(float y0, float y1, float dy) {
        engine::Input::QueuePointer(engine::PointerEvent::Down, {540, y0});
        Step();
        float y = y0;
        // Works in both directions. If the distance is not a multiple of dy, the finger passes y1
        // by less than one step and is released there.
        while ((dy > 0 && y < y1) || (dy < 0 && y > y1)) {
            y += dy;
            engine::Input::QueuePointer(engine::PointerEvent::Move, {540, y});
            Step();
        }
        engine::Input::QueuePointer(engine::PointerEvent::Up, {540, y});
        Step();
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int changes = 0;
    Vector2 last;
};

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesItOnSlowing) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    // 20 px in a frame of 0.02 s is a finger speed of 1000 px a second.
    Drag(900, 1100, 20);  // finger up 200 px: the list follows it up
    float afterDrag = content->anchoredPosition.y;
    EXPECT_GT(afterDrag, 150);
    EXPECT_GT(scroll->velocity.y, 100) << "the drag's speed carries over";
    EXPECT_GT(changes, 0);
    // The huge start value lets the first frame pass the slowing-down check, as there is no
    // earlier step to compare.
    float prevStep = 1e9f, prev = afterDrag;
    for (int i = 0; i < 10; ++i) {
        Step();
        float moved = content->anchoredPosition.y - prev;
        EXPECT_GT(moved, 0) << "frame " << i;
        EXPECT_LT(moved, prevStep + 1e-3f) << "slowing down";
        prevStep = moved;
        prev = content->anchoredPosition.y;
    }
    for (int i = 0; i < 300; ++i) Step();
    // An exact zero is wanted after these 6 seconds, so the speed must really end and not just
    // become tiny.
    EXPECT_EQ(scroll->velocity.y, 0) << "comes to rest";
    // The list came to rest between the two edges, so friction stopped it and not the end of the
    // content.
    EXPECT_LT(last.y, 1);
    EXPECT_GT(last.y, 0);
}

TEST_F(ScrollTest, ClampedStopsAtTheEdgesElasticSpringsBack) {
    struct Case {
        ScrollRect::MovementType type;
        const char* what;
    };
    for (Case c : {Case{ScrollRect::MovementType::Clamped, "clamped"},
                   Case{ScrollRect::MovementType::Elastic, "elastic"}}) {
        scroll->movementType = c.type;
        // Both cases use the same scroll view, so the position and speed left by the first are
        // cleared here.
        scroll->SetVerticalNormalizedPosition(1);
        scroll->StopMovement();
        Step();
        // Pull down past the top.
        Drag(1000, 700, -30);
        // Drag has already run the release frame, and an elastic list must still be more than one
        // unit out at this point.
        if (c.type == ScrollRect::MovementType::Clamped)
            EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << c.what;
        else
            EXPECT_LT(content->anchoredPosition.y, -1) << c.what << ": stretched past the edge while held";
        for (int i = 0; i < 200; ++i) Step();
        EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f) << c.what << ": back at the top";
        // A fling far past the bottom ends at the bottom: content top 1200 above the view's.
        scroll->SetVerticalNormalizedPosition(0.1f);
        Step();
        // At 0.1 the content is at 1080, 120 short of the bottom; the 800 px drag goes far beyond
        // that.
        Drag(600, 1400, 100);
        for (int i = 0; i < 300; ++i) Step();
        EXPECT_NEAR(content->anchoredPosition.y, 1200, 0.5f) << c.what;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f) << c.what;
    }
}

TEST_F(ScrollTest, DraggingOverAButtonIsNoClick) {
    int clicks = 0;
    MakeButton("Item", clicks, content, {600, 200});
    Drag(900, 1000, 20);
    EXPECT_EQ(clicks, 0);
    // The list must be at rest before the item is measured, or inertia would carry it away from
    // the tap point.
    for (int i = 0; i < 300; ++i) Step();
    // A tap (no movement) on the same item clicks.
    Vector2 c[4];
    content->GetChild(0)->gameObject().GetComponent<engine::gui::Image>()->rectTransform()->GetWorldCorners(
        c);
    // Corners 0 and 1 are the two ends of the left edge, so their mean y is the item's middle.
    Tap({540, (c[0].y + c[1].y) / 2});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ContentSizeFollowsALayoutGroup) {
    auto& group = content->gameObject().AddComponent<engine::gui::VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    content->gameObject().AddComponent<engine::gui::ContentSizeFitter>().verticalFit =
        engine::gui::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 12; ++i) Make("Row" + std::to_string(i), content, {600, 150});
    Step();
    // Twelve rows of 150 replace the 2000 set by the fixture.
    EXPECT_NEAR(content->rect().height, 1800, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0);
    Step();
    // The bottom position follows the new height: 1800 - 800 = 1000.
    EXPECT_NEAR(content->anchoredPosition.y, 1000, 1e-3f);
}

}  // namespace
}  // namespace guitest
