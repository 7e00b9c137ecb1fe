/*
 * Lays out each root canvas from the top down and answers whether canvas groups permit input.
 * UpdateLayout fits the root to the screen, then LayoutChildren recurses, giving each active child
 * a localToScreen_ built from its parent's. Raycasts and drawing both read those transforms, so
 * they call ForceUpdateCanvases first.
 */
#include "engine/gui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/LayoutGroup.h"

namespace engine::gui {

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Returning 1 keeps the logarithms finite and lets UpdateLayout divide by the scale.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    // Blending logarithms weighs ratios evenly. With a 1080x1920 reference on a 2160x1920 screen,
    // logW is 1 and logH is 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * Mathf::Clamp01(matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Canvas::Awake() {
    EventSystem::Ensure();
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    // A nested canvas must stop here, or its own rectangle would be overwritten with the screen's.
    // The root's recursion reaches it as an ordinary child.
    if (!rt || !isRootCanvas()) return;
    // The root covers the screen: its centre at the screen's, one unit = scaleFactor pixels.
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w / s, h / s};
    rt->anchoredPosition = {};
    rt->SetLocalPosition({w * 0.5f, h * 0.5f, 0});
    rt->SetLocalRotation(Quaternion::Identity());
    rt->SetLocalScale({s, s, 1});
    rt->laidOutPosition_ = rt->localPosition();
    rt->localToScreen_ = Affine2D::TRS({w * 0.5f, h * 0.5f}, 0, {s, s});
    LayoutChildren(*rt, rt->localToScreen_);
}

void Canvas::LayoutChildren(RectTransform& node, const Affine2D& toScreen) {
    std::vector<RectTransform*> kids;
    for (Transform* t : node.children())
        if (auto* r = dynamic_cast<RectTransform*>(t); r && r->gameObject().activeSelf()) kids.push_back(r);
    for (RectTransform* k : kids) k->SyncFromLocalPosition();
    // The node is fitted before its group arranges the children, so the group works with the
    // fitted size. WriteLocalPosition comes after both, because the matrix below is built from
    // localPosition.
    if (auto* fitter = node.gameObject().GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
        fitter->Fit(node);
    if (auto* group = node.gameObject().GetComponent<LayoutGroup>(); group && group->enabled())
        group->Arrange(node);
    for (RectTransform* k : kids) {
        k->WriteLocalPosition();
        Vector3 lp = k->localPosition(), sc = k->localScale();
        float rz = k->localEulerAngles().z;
        // Scales multiply down the tree: a child scaled 0.5 under a root scaled 2 ends at one
        // pixel per unit.
        k->localToScreen_ = toScreen * Affine2D::TRS({lp.x, lp.y}, rz, {sc.x, sc.y});
        LayoutChildren(*k, k->localToScreen_);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (!World::Exists()) return;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) c->UpdateLayout();
}

bool GroupsAllowInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that is itself not interactable blocks
            // even when it ignores its parents.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine::gui
