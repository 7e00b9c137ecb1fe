#pragma once
// The root of an interface: scales the reference resolution (1080x1920) to the screen by
// height, so one canvas unit is Screen::height() / 1920 pixels and the canvas is
// Screen::width() / scale units wide. Drawn over the 3D scene, in hierarchy order: later
// siblings and children on top. A canvas group fades and blocks a subtree.
//
// The layout pass (UpdateLayout) runs in every canvas's LateUpdate, before raycasts and before
// drawing: it sizes content fitters, arranges layout groups, moves localPosition to follow
// anchoredPosition and works out where each rectangle falls on screen.

#include "engine/core/Component.h"
#include "engine/gui/RectTransform.h"

namespace engine::gui {

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 1;  // 0 matches the width, 1 the height
    int sortingOrder = 0;          // canvases with a higher order draw on top

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // A canvas inside another one is laid out and drawn as part of it.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    void UpdateLayout();
    // Lays out every root canvas now.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void LateUpdate() override { UpdateLayout(); }

private:
    void LayoutChildren(RectTransform& node, const Affine2D& toScreen);
};

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Whether everything between go and its canvas lets it be interacted with.
bool GroupsAllowInteraction(const GameObject& go);

}  // namespace engine::gui
