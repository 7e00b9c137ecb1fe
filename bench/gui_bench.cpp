// A busy screen: 60 elements (20 of them texts) in panels, a list with a layout group inside a
// masked scroll view. One frame's interface work is the layout pass plus the draw lists.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasRenderer.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/Mask.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"

using namespace engine;
using gui::RectTransform;

namespace {

// Builds one fixed interface tree and times two things on it: producing a frame's batches, and
// casting a single point into the elements. Both benchmarks set the screen size, create a world of
// their own, build the tree and run one world frame before the timed loop starts. The tree does
// not change during the loops, so each iteration repeats the same work.
RectTransform& Make(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

// Builds into the current world, since object creation takes no world argument: a World must
// already exist when this is called. The running count covers panels, texts, images and the scroll
// content, but not the canvas itself.
void BuildBusyScreen() {
    GameObject& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<gui::Canvas>();
    auto* root = static_cast<RectTransform*>(&canvasGo.transform());
    int elements = 0;
    // A header of 10 panels, each an image with a text: 20 elements.
    for (int i = 0; i < 10; ++i) {
        // Centres run from -450 to 450 in steps of 100, so panels 90 wide leave gaps of 10.
        auto& panel = Make("Panel", root, {-450.0f + i * 100, 880}, {90, 90});
        panel.gameObject().AddComponent<gui::Image>();
        auto& label = Make("Value", &panel, {0, 0}, {90, 40});
        auto& t = label.gameObject().AddComponent<gui::Text>();
        t.text = std::to_string(1000 * i);
        t.fontSize = 30;
        elements += 2;
    }
    // A scroll view of 10 rows, each a button image with a text and an icon: 2 + 30 elements.
    auto& view = Make("Scroll", root, {0, -100}, {1000, 1400});
    view.gameObject().AddComponent<gui::Image>();
    view.gameObject().AddComponent<gui::RectMask2D>();
    auto& content = Make("Content", &view, {0, 0}, {1000, 0});
    // Anchors and pivot all sit at the top centre, so the content hangs from the top edge of the
    // view and grows downwards when the fitter changes its height from the initial 0.
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    auto& group = content.gameObject().AddComponent<gui::VerticalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandHeight = false;
    content.gameObject().AddComponent<gui::ContentSizeFitter>().verticalFit =
        gui::ContentSizeFitter::FitMode::PreferredSize;
    view.gameObject().AddComponent<gui::ScrollRect>().content = &content;
    elements += 2;
    // Ten rows of 180 with nine gaps of 10 come to 1890 units, more than the view's 1400, which
    // gives the mask something to cut.
    for (int i = 0; i < 10; ++i) {
        auto& row = Make("Row", &content, {0, 0}, {1000, 180});
        row.gameObject().AddComponent<gui::Image>();
        row.gameObject().AddComponent<gui::Button>();
        auto& name = Make("Name", &row, {0, 20}, {700, 60});
        auto& t = name.gameObject().AddComponent<gui::Text>();
        t.text = "Song number " + std::to_string(i) + " — Bài hát";
        t.fontSize = 50;
        // Best fit is on for the even rows only, so five names take that path and five keep the
        // plain font size.
        t.resizeTextForBestFit = i % 2 == 0;
        Make("Icon", &row, {400, 0}, {120, 120}).gameObject().AddComponent<gui::Image>();
        elements += 3;
    }
    // Filler images to reach 60.
    while (elements < 60) {
        // The count stands at 20 + 2 + 30 = 52 here, so eight images are added, all stacked on the
        // same spot.
        Make("Deco", root, {0, -900}, {50, 50}).gameObject().AddComponent<gui::Image>();
        ++elements;
    }
}

void BM_BusyScreenFrame(benchmark::State& state) {
    Screen::SetSize(1080, 2340);
    World world;
    BuildBusyScreen();
    world.Frame(0.016);
    render::FrameDrawList frame;
    for (auto _ : state) {
        // Emptied in each iteration so that the batch counter after the loop reports one frame,
        // not a running sum.
        frame.Clear();
        gui::BuildInterfaceBatches(frame);  // includes the layout pass
        benchmark::DoNotOptimize(frame.ui.data());
    }
    state.counters["batches"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyScreenRaycast(benchmark::State& state) {
    Screen::SetSize(1080, 2340);
    World world;
    BuildBusyScreen();
    world.Frame(0.016);
    // The point lies on the vertical centre line of the 1080-wide screen, 30 units from its
    // mid-height of 1170.
    for (auto _ : state) benchmark::DoNotOptimize(gui::EventSystem::Raycast({540, 1200}));
}
BENCHMARK(BM_BusyScreenRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
