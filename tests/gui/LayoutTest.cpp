/*
 * Places rectangles on a test canvas through anchors, pivots, canvas scaling and layout groups,
 * and compares where they land on the screen with positions worked out by hand. Each test builds
 * its items with Make, sets their fields and reads the result through ScreenRect, and ExpectRect
 * compares all four numbers. Screen rectangles are given by their lower left corner with y growing
 * upwards. On the 1080x1920 screen one canvas unit is one pixel and the centre is (540, 960), the
 * base of most expected numbers. Items made without a size or parent are 100x100 and sit at the
 * centre of the canvas.
 */
#include <cmath>

#include "GuiFixture.h"
#include "data/UIRectExtensions.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/Text.h"

namespace guitest {
namespace {

using engine::gui::ContentSizeFitter;
using engine::gui::GridLayoutGroup;
using engine::gui::HorizontalLayoutGroup;
using engine::gui::VerticalLayoutGroup;

// Compares within a hundredth of a pixel, because the positions come out of float arithmetic; the
// text names the case when one of the four numbers is off.
void ExpectRect(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

using AnchorTest = GuiFixture;

// Every preset with a 100x100 rectangle moved by (10, 20) on the 1080x1920 canvas (= screen).
TEST_F(AnchorTest, PresetsPlaceTheRectangleWhereTheTableSays) {
    struct Case {
        AnchorPresets preset;
        Rect want;  // screen rectangle
    };
    // TopLeft as an example: the anchor is (0, 1920), the offset moves the centre to (10, 1940),
    // and half the size taken off gives (-40, 1890). On a stretched axis the size of 100 is added
    // to the parent's: 1080 + 100 = 1180 wide and 1920 + 100 = 2020 high, so the rectangle sticks
    // out on both sides and its lower left is again (-40, -30).
    const Case cases[] = {
        {AnchorPresets::TopLeft, {-40, 1890, 100, 100}},
        {AnchorPresets::TopCenter, {500, 1890, 100, 100}},
        {AnchorPresets::TopRight, {1040, 1890, 100, 100}},
        {AnchorPresets::MiddleLeft, {-40, 930, 100, 100}},
        {AnchorPresets::MiddleCenter, {500, 930, 100, 100}},
        {AnchorPresets::MiddleRight, {1040, 930, 100, 100}},
        {AnchorPresets::BottomLeft, {-40, -30, 100, 100}},
        {AnchorPresets::BottonCenter, {500, -30, 100, 100}},
        {AnchorPresets::BottomRight, {1040, -30, 100, 100}},
        {AnchorPresets::BottomStretch, {500, 930, 100, 100}},  // anchors left as they were (centre)
        {AnchorPresets::VertStretchLeft, {-40, -30, 100, 2020}},
        {AnchorPresets::VertStretchRight, {1040, -30, 100, 2020}},
        {AnchorPresets::VertStretchCenter, {500, -30, 100, 2020}},
        {AnchorPresets::HorStretchTop, {-40, 1890, 1180, 100}},
        {AnchorPresets::HorStretchMiddle, {-40, 930, 1180, 100}},
        {AnchorPresets::HorStretchBottom, {-40, -30, 1180, 100}},
        {AnchorPresets::StretchAll, {-40, -30, 1180, 2020}},
    };
    for (const Case& c : cases) {
        // A new item for each preset, since BottomStretch leaves the anchors alone and would
        // otherwise show those of the preset before it.
        RectTransform& rt = Make("Item");
        UIRectExtensions::SetAnchor(rt, c.preset, 10, 20);
        ExpectRect(ScreenRect(rt), c.want, "preset " + std::to_string(static_cast<int>(c.preset)));
    }
}

TEST_F(AnchorTest, PivotDecidesWhichPointSitsOnTheAnchor) {
    // The expected corner is (0, 1920) minus the pivot times the size of 100: a pivot of (0.5,
    // 0.5) gives (-50, 1870).
    struct Case {
        Vector2 pivot;
        Vector2 lowerLeft;
    };
    // Anchored at the canvas's top left with no offset: the pivot lands on that corner.
    const Case cases[] = {
        {{0, 1}, {0, 1820}}, {{0.5f, 0.5f}, {-50, 1870}}, {{1, 0}, {-100, 1920}}, {{0, 0}, {0, 1920}}};
    for (const Case& c : cases) {
        RectTransform& rt = Make("Item");
        // With both anchors on one point the parent's size plays no part, and the rectangle keeps
        // its own 100x100.
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = c.pivot;
        Rect r = ScreenRect(rt);
        EXPECT_NEAR(r.x, c.lowerLeft.x, 0.01f);
        EXPECT_NEAR(r.y, c.lowerLeft.y, 0.01f);
    }
}

TEST_F(AnchorTest, NestedStretchFollowsTheParentAndOffsetsRoundTrip) {
    RectTransform& panel = Make("Panel", nullptr, {600, 400});
    RectTransform& inner = Make("Inner", &panel);
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    // The panel's lower left is (540 - 300, 960 - 200) = (240, 760). The offsets take 20 + 40 off
    // the width and 30 + 50 off the height; the upper ones are negative because they point inwards
    // from the top right corner.
    inner.SetOffsetMin({20, 30});
    inner.SetOffsetMax({-40, -50});
    ExpectRect(ScreenRect(inner), {240 + 20, 760 + 30, 600 - 60, 400 - 80}, "inset child");
    EXPECT_NEAR(inner.offsetMin().x, 20, 1e-4f);
    EXPECT_NEAR(inner.offsetMax().y, -50, 1e-4f);
    // Growing to 800 moves the panel's left edge to 540 - 400 = 140. The child keeps its offsets
    // and becomes 740 wide without being touched.
    panel.sizeDelta = {800, 400};
    ExpectRect(ScreenRect(inner), {140 + 20, 760 + 30, 800 - 60, 400 - 80}, "after the parent grew");
}

TEST_F(AnchorTest, LocalPositionAndAnchoredPositionStayInStep) {
    RectTransform& rt = Make("Item");
    rt.anchoredPosition = {100, -200};
    // The result is not needed; the call lays out the canvas so that the positions read next are
    // up to date.
    ScreenRect(rt);
    EXPECT_FLOAT_EQ(rt.localPosition().x, 100);
    EXPECT_FLOAT_EQ(rt.position().x, 640);  // the pivot's screen pixel, as world positions read
    // Moving the transform moves the rectangle.
    rt.SetPosition({300, 400, 0});
    Rect r = ScreenRect(rt);
    EXPECT_NEAR(r.x, 250, 0.01f);
    EXPECT_NEAR(r.y, 350, 0.01f);
    EXPECT_NEAR(rt.anchoredPosition.x, 300 - 540, 0.01f);
}

using ScalingTest = GuiFixture;

// The scale depends on the height alone: 2340 / 1920 = 1.21875. The canvas is therefore always
// 1920 units high and its width varies, here 1080 / 1.21875 = 886.15, so content laid out for 1080
// units can be wider than a tall phone's canvas.
TEST_F(ScalingTest, CanvasScalesToTheReferenceHeight) {
    struct Case {
        int w, h;
        float scale, canvasWidth;
    };
    const Case cases[] = {
        {720, 1280, 2.0f / 3.0f, 1080}, {1080, 2340, 1.21875f, 886.1538f}, {1080, 1920, 1, 1080}};
    for (const Case& c : cases) {
        UseScreen(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(root()->rect().width, c.canvasWidth, 0.01f);
        EXPECT_NEAR(root()->rect().height, 1920, 0.01f);
        RectTransform& full = Make("Full");
        UIRectExtensions::SetAnchor(full, AnchorPresets::StretchAll);
        // SetAnchor leaves the item's 100x100 in sizeDelta, which on stretched axes would make it
        // 100 units larger than the canvas.
        full.sizeDelta = {0, 0};
        Rect r = ScreenRect(full);
        EXPECT_NEAR(r.width, c.w, 0.05f);
        EXPECT_NEAR(r.height, c.h, 0.05f);
        // A 100-unit square at the top right corner is 100 * scale pixels.
        RectTransform& corner = Make("Corner");
        corner.anchorMin = corner.anchorMax = {1, 1};
        // With the pivot in the same corner as the anchor, the square's right edge has to meet the
        // screen's right edge at any scale.
        corner.pivot = {1, 1};
        Rect cr = ScreenRect(corner);
        EXPECT_NEAR(cr.x + cr.width, c.w, 0.05f);
        EXPECT_NEAR(cr.width, 100 * c.scale, 0.05f);
    }
}

using LayoutGroupTest = GuiFixture;

TEST_F(LayoutGroupTest, VerticalStackWithPaddingSpacingAndAlignment) {
    RectTransform& list = Make("List", nullptr, {400, 1000});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    // Without expansion the children stay packed from the top at their own sizes; otherwise the
    // list's spare height would be spread between them.
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    group.childAlignment = engine::gui::TextAnchor::UpperCenter;
    RectTransform& a = Make("A", &list, {100, 50});
    RectTransform& b = Make("B", &list, {200, 80});
    // Tall on purpose: if the inactive child still counted, C would land more than 500 units too
    // low.
    RectTransform& hidden = Make("Hidden", &list, {100, 500});
    hidden.gameObject().SetActive(false);
    RectTransform& c = Make("C", &list, {300, 60});
    // The edge is at 1460, so the lower edges are 1390 for A, 1305 for B and 1240 for C, with the
    // spacing counted only between active children.
    float top = 960 + 500;  // the list's top edge on screen
    ExpectRect(ScreenRect(a), {540 - 50, top - 20 - 50, 100, 50}, "first");
    ExpectRect(ScreenRect(b), {540 - 100, top - 20 - 50 - 5 - 80, 200, 80}, "second");
    ExpectRect(ScreenRect(c), {540 - 150, top - 20 - 50 - 5 - 80 - 5 - 60, 300, 60}, "inactive skipped");
    EXPECT_FLOAT_EQ(engine::gui::PreferredSize(list, 1), 20 + 50 + 5 + 80 + 5 + 60);
}

TEST_F(LayoutGroupTest, HorizontalGroupControllingSizesSharesTheWidth) {
    RectTransform& row = Make("Row", nullptr, {600, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The group sets the sizes itself, so the children can start at zero and ask for width through
    // their LayoutElement.
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.spacing = 30;
    RectTransform& a = Make("A", &row, {0, 0});
    RectTransform& b = Make("B", &row, {0, 0});
    RectTransform& c = Make("C", &row, {0, 0});
    for (RectTransform* k : {&a, &b, &c})
        k->gameObject().AddComponent<engine::gui::LayoutElement>().preferredWidth = 100;
    // 600 - 2 * 30 spacing - 300 preferred = 240 spare, 80 more each.
    ExpectRect(ScreenRect(a), {240, 910, 180, 100}, "a");
    // Each child starts 180 + 30 = 210 after the one before, from the row's left edge at 540 - 300
    // = 240.
    ExpectRect(ScreenRect(b), {240 + 210, 910, 180, 100}, "b");
    ExpectRect(ScreenRect(c), {240 + 420, 910, 180, 100}, "c");
}

TEST_F(LayoutGroupTest, TextsAskForTheirOwnWidth) {
    RectTransform& row = Make("Row", nullptr, {1000, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.childControlWidth = true;
    // Keeps the spare width out of the children, so each one's width is exactly what its text asks
    // for.
    group.childForceExpandWidth = false;
    RectTransform& shortOne = Make("Short", &row);
    RectTransform& longOne = Make("Long", &row);
    auto& a = shortOne.gameObject().AddComponent<engine::gui::Text>();
    a.text = "Hi";
    auto& b = longOne.gameObject().AddComponent<engine::gui::Text>();
    // Latin and Cyrillic letters together, so the measured width has to cover both scripts.
    b.text = "Hello there, Привет";
    Rect ra = ScreenRect(shortOne), rb = ScreenRect(longOne);
    EXPECT_NEAR(ra.width, a.preferredWidth(), 0.01f);
    EXPECT_NEAR(rb.width, b.preferredWidth(), 0.01f);
    EXPECT_GT(rb.width, 4 * ra.width);
    EXPECT_NEAR(rb.x, ra.x + ra.width, 0.01f);
}

TEST_F(LayoutGroupTest, GridFillsRowsAndFitterSizesTheContent) {
    RectTransform& grid = Make("Grid", nullptr, {330, 0});
    // The pivot is on the top edge, so the grid grows downwards when the fitter changes its height
    // and the top stays at 960.
    grid.pivot = {0.5f, 1};
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {15, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cells and two gaps fill the width exactly: 3 * 100 + 2 * 15 = 330. Seven cells then
    // take three rows, the last with a single cell.
    g.constraintCount = 3;
    grid.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Make("Cell" + std::to_string(i), &grid));
    Rect gr = ScreenRect(grid);
    EXPECT_NEAR(gr.height, 3 * 50 + 2 * 10, 0.01f) << "three rows of cells";
    float left = 540 - 165, top = 960;
    ExpectRect(ScreenRect(*cells[0]), {left, top - 50, 100, 50}, "cell 0");
    // 4 / 3 = 1 gives the row and 4 % 3 = 1 the column: one step of 100 + 15 to the right and one
    // of 50 + 10 down.
    ExpectRect(ScreenRect(*cells[4]), {left + 115, top - 60 - 50, 100, 50}, "cell 4: row 1, column 1");
    ExpectRect(ScreenRect(*cells[6]), {left, top - 120 - 50, 100, 50}, "cell 6: row 2");
    // Six active cells fill two rows, so the height falls from 170 to 110 with no call other than
    // the next layout.
    cells[6]->gameObject().SetActive(false);
    EXPECT_NEAR(ScreenRect(grid).height, 2 * 50 + 10, 0.01f) << "the fitter follows the active cells";
}

}  // namespace
}  // namespace guitest
