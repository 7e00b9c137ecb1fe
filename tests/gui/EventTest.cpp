/*
 * Checks which element a touch reaches and whether it ends as a click. Each test places elements
 * around the screen centre (540, 960) with the fixture's Make functions, sends pointer events, and
 * reads click counts from local ints. The buttons' listeners hold references to those ints, so a
 * counter must outlive the taps sent to its button. Where the element hit matters as well as the
 * click, Raycast is asked directly.
 */
#include "GuiFixture.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Mask.h"

namespace guitest {
namespace {

using engine::gui::CanvasGroup;
using engine::gui::EventSystem;

using HitTest = GuiFixture;

TEST_F(HitTest, TopmostRaycastTargetTakesTheTouch) {
    int below = 0, above = 0;
    auto& lower = MakeButton("Lower", below, nullptr, {300, 300});
    MakeButton("Upper", above, nullptr, {100, 100});  // later sibling: drawn on top
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // Upper spans x 490 to 590 and Lower 390 to 690, so x = 660 falls beside Upper but still on
    // Lower.
    Tap({540 + 120, 960});  // only the lower one is there
    EXPECT_EQ(below, 1);
    // A child draws over its parent, and its press goes to the nearest button up the tree.
    int parentClicks = 0;
    auto& parent = MakeButton("Parent", parentClicks, nullptr, {200, 200});
    parent.transform().SetAsLastSibling();
    auto& label = MakeImage("Label", static_cast<RectTransform*>(&parent.transform()), {50, 50});
    // The label is a plain image with no button, so the hit element and the clicked element differ
    // here.
    EXPECT_EQ(EventSystem::Raycast({540, 960}), &label.gameObject());
    Tap({540, 960});
    EXPECT_EQ(parentClicks, 1);
    // Upper also covers this point but lies under Parent, so its count stays at 1 from the first
    // tap.
    EXPECT_EQ(above, 1);
    (void)lower;
}

TEST_F(HitTest, HiddenZeroScaleAndNonBlockingElementsTakeNothing) {
    int bottom = 0, top = 0;
    MakeButton("Bottom", bottom, nullptr, {400, 400});
    auto& upper = MakeButton("Top", top, nullptr, {400, 400});
    struct Case {
        const char* what;
        // show must undo hide completely, because the cases share one Top button and run one after
        // another.
        std::function<void()> hide, show;
    };
    auto& go = upper.gameObject();
    auto& rt = upper.transform();
    const Case cases[] = {
        {"inactive", [&] { go.SetActive(false); }, [&] { go.SetActive(true); }},
        {"scale 0",
         [&] {
             rt.SetLocalScale({0, 0, 1});
         },
         [&] {
             rt.SetLocalScale({1, 1, 1});
         }},
        {"no raycast target", [&] { go.GetComponent<engine::gui::Image>()->raycastTarget = false; },
         [&] { go.GetComponent<engine::gui::Image>()->raycastTarget = true; }},
        {"group not blocking", [&] { go.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         [&] { engine::Destroy(go.GetComponent<CanvasGroup>()); }},
    };
    for (const Case& c : cases) {
        bottom = top = 0;
        c.hide();
        Tap({540, 960});
        EXPECT_EQ(bottom, 1) << c.what;
        EXPECT_EQ(top, 0) << c.what;
        c.show();
        Step();
        Tap({540, 960});
        EXPECT_EQ(top, 1) << c.what << ": shown again";
    }
}

// Unlike a hidden element, a disabled button still takes the touch: neither it nor the button
// below clicks.
TEST_F(HitTest, NonInteractableButtonBlocksButDoesNotClick) {
    int bottom = 0, top = 0;
    MakeButton("Bottom", bottom, nullptr, {400, 400});
    auto& upper = MakeButton("Top", top, nullptr, {400, 400});
    upper.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
    upper.SetInteractable(true);
    // The button's own flag is on again, so the group alone decides the next two taps.
    auto& group = upper.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(top, 0) << "a group that is not interactable disables its buttons";
    group.interactable = true;
    Tap({540, 960});
    EXPECT_EQ(top, 1);
}

TEST_F(HitTest, ReleaseElsewhereIsNoClickAndHigherCanvasWins) {
    int clicks = 0;
    MakeButton("Button", clicks);
    engine::Input::QueuePointer(engine::PointerEvent::Down, {540, 960});
    Step();
    // The button covers x 490 to 590 and y 910 to 1010, so the release at (900, 300) is well
    // outside the element that was pressed.
    engine::Input::QueuePointer(engine::PointerEvent::Up, {900, 300});
    Step();
    EXPECT_EQ(clicks, 0);

    GameObject& overlayGo = GameObject::CreateWith<RectTransform>("Overlay");
    auto& overlay = overlayGo.AddComponent<engine::gui::Canvas>();
    overlay.sortingOrder = 5;
    int overlayClicks = 0;
    // Cover fills the canvas and so lies over Button; its canvas has order 5 against 0, and the
    // touch goes no further down.
    MakeButton("Cover", overlayClicks, static_cast<RectTransform*>(&overlayGo.transform()), {1080, 1920});
    canvas->sortingOrder = 0;
    Tap({540, 960});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(HitTest, MaskClipsWhatItsChildrenCanTake) {
    RectTransform& window = Make("Window", nullptr, {200, 200});
    window.gameObject().AddComponent<engine::gui::RectMask2D>();
    int clicks = 0;
    auto& wide = MakeButton("Wide", clicks, &window, {600, 100});
    (void)wide;
    // The window shows x 440 to 640 and Wide reaches from 240 to 840: 590 is inside both, 790 is
    // on Wide alone.
    Tap({540 + 50, 960});
    EXPECT_EQ(clicks, 1);
    Tap({540 + 250, 960});  // on the child, but outside the mask
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Raycast({540 + 250, 960}), nullptr);
}

}  // namespace
}  // namespace guitest
