/*
 * Collects the enabled root canvases, sorts them by sortingOrder and walks each tree depth first,
 * parent before children. The UiVisit state is passed by value, so what an object changes in
 * alpha, clip or raycastable reaches its descendants and not its siblings. An inactive object ends
 * the walk for its whole branch.
 */
#include "engine/gui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Mask.h"

namespace engine::gui {

namespace {

Rect ScreenBounds(const RectTransform& rt) {
    Vector2 c[4];
    rt.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not overlap give a width or height of 0, not a negative one.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(RectTransform& rt, UiVisit state, const std::function<void(const UiVisit&)>& fn) {
    GameObject& go = rt.gameObject();
    if (!go.activeSelf() || go.IsDestroying()) return;
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Groups multiply: 0.5 inside 0.5 gives 0.25, unless ignoreParentGroups restarts from the
        // group's own alpha.
        state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
        if (!g->blocksRaycasts) state.raycastable = false;
    }
    state.rect = &rt;
    state.graphic = nullptr;
    if (auto* gr = go.GetComponent<Graphic>(); gr && gr->enabled()) state.graphic = gr;
    Mask* mask = go.GetComponent<Mask>();
    if (mask && mask->enabled() && !mask->showMaskGraphic) {
        UiVisit self = state;
        self.graphic = nullptr;
        fn(self);
    } else {
        fn(state);
    }
    // The clip is set after fn has run, so a mask limits its children and not its own graphic.
    if (mask && mask->enabled()) {
        Rect b = ScreenBounds(rt);
        state.clip = state.clipped ? Intersect(state.clip, b) : b;
        state.clipped = true;
    }
    for (Transform* t : rt.children())
        if (auto* child = dynamic_cast<RectTransform*>(t)) Visit(*child, state, fn);
}

}  // namespace

void VisitCanvases(const std::function<void(const UiVisit&)>& fn) {
    if (!World::Exists()) return;
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas() && c->rectTransform()) roots.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order in which they were
    // found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) Visit(*c->rectTransform(), UiVisit{}, fn);
}

}  // namespace engine::gui
