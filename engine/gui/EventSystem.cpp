/*
 * Turns the mouse button and position from Input into press, drag and click calls on interface
 * objects. Process runs once a frame and chooses between Press, Move and Release, which share
 * data_ and the Refs press_, drag_ and enter_ for the length of one touch. Targets are found by a
 * raycast, then by FindHandler climbing from the hit object to the nearest handler. Only the
 * instance held in current_ is meant to act; later ones mark themselves duplicates in Awake.
 */
#include "engine/gui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UiTraversal.h"

namespace engine::gui {

void EventSystem::Ensure() {
    if (current_ || !World::Exists()) return;
    if (FindObjectOfType<EventSystem>(true)) return;
    GameObject& go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    go.AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    if (current_ && current_.get() != this) {
        duplicate_ = true;  // the first one keeps the touch; this one stays idle
        return;
    }
    current_ = Ref<EventSystem>(this);
}

void EventSystem::OnDestroy() {
    // A duplicate being destroyed must leave the one in charge registered.
    if (current_.get() == this) current_.reset();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    // Hit tests use localToScreen, so the layout has to be current even when called between layout
    // passes.
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    VisitCanvases([&](const UiVisit& v) {
        if (!v.graphic || !v.graphic->raycastTarget || !v.raycastable) return;
        if (v.clipped && !v.clip.Contains(p)) return;
        if (!v.rect->ContainsScreenPoint(p)) return;
        hits.push_back({&v.rect->gameObject(), v.graphic});
    });
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() const {
    // During a touch the answer comes from what was hit at the start, so a finger that slides off
    // a button still counts as over the interface.
    if (pressed_) return press_ || enter_;
    return Raycast({Input::mousePosition().x, Input::mousePosition().y}) != nullptr;
}

void EventSystem::Process() {
    // A second call in the same frame would send the press twice.
    if (duplicate_ || lastFrame_ == Time::frameCount()) return;
    lastFrame_ = Time::frameCount();
    Vector2 pos{Input::mousePosition().x, Input::mousePosition().y};
    if (Input::GetMouseButtonDown(0))
        Press(pos);
    else if (pressed_ && Input::GetMouseButton(0))
        Move(pos);
    // Not an else branch: a button pressed and released within one frame gets both Press and
    // Release.
    if (Input::GetMouseButtonUp(0) && pressed_) Release(pos);
}

void EventSystem::Press(Vector2 pos) {
    pressed_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pos;
    GameObject* hit = Raycast(pos);
    enter_ = hit;
    data_.pointerEnter = hit;
    GameObject* owner = nullptr;
    if (auto* h = FindHandler<IPointerDownHandler>(hit, &owner)) {
        data_.pointerPress = owner;
        h->OnPointerDown(data_);
    } else if (FindHandler<IPointerClickHandler>(hit, &owner)) {
        // An object with only a click handler must still be recorded, or Release would have
        // nothing to match the click against.
        data_.pointerPress = owner;
    }
    // Read back after OnPointerDown, so a handler that changes pointerPress also changes who gets
    // the release.
    press_ = data_.pointerPress;
    GameObject* dragOwner = nullptr;
    if (auto* d = FindHandler<IDragHandler>(hit, &dragOwner)) {
        (void)d;
        drag_ = dragOwner;
        data_.pointerDrag = dragOwner;
        if (auto* init = FindHandler<IInitializePotentialDragHandler>(dragOwner))
            init->OnInitializePotentialDrag(data_);
    } else {
        drag_.reset();
    }
}

void EventSystem::Move(Vector2 pos) {
    data_.delta = pos - data_.position;
    data_.position = pos;
    // The Refs hold the lasting targets; the raw pointers in data_ are refilled from them before
    // handlers see them.
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();
    if (!drag_) return;
    // Distance is measured from where the press began, so slow movement adds up. With the default
    // threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!data_.dragging && (pos - data_.pressPosition).Length() >= pixelDragThreshold) {
        data_.dragging = true;
        if (auto* b = FindHandler<IBeginDragHandler>(drag_.get())) b->OnBeginDrag(data_);
        // A press that becomes someone else's drag is no click any more.
        if (press_ && press_.get() != drag_.get()) {
            // The pressed object gets its release now, so a button drops its pressed tint.
            // Clearing press_ then makes Release skip both the second release and the click.
            if (auto* up = FindHandler<IPointerUpHandler>(press_.get())) up->OnPointerUp(data_);
            press_.reset();
            data_.pointerPress = nullptr;
        }
    }
    // The frame that begins a drag also sends its first OnDrag. drag_ is tested again because
    // handlers have run since the check above.
    if (data_.dragging && drag_)
        if (auto* d = FindHandler<IDragHandler>(drag_.get())) d->OnDrag(data_);
}

void EventSystem::Release(Vector2 pos) {
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();
    if (press_) {
        if (auto* up = FindHandler<IPointerUpHandler>(press_.get())) up->OnPointerUp(data_);
        // A click when the release lands on what was pressed.
        GameObject* now = Raycast(pos);
        GameObject* clickOwner = nullptr;
        auto* click = FindHandler<IPointerClickHandler>(now, &clickOwner);
        // Owners are compared, not raycast hits: pressing a button's label and releasing on its
        // background both climb to the button and count as a click. An object that was itself
        // dragged gets no click.
        if (click && press_ && clickOwner == press_.get() && !(data_.dragging && drag_.get() == press_.get()))
            click->OnPointerClick(data_);
    }
    if (data_.dragging && drag_)
        if (auto* e = FindHandler<IEndDragHandler>(drag_.get())) e->OnEndDrag(data_);
    // The touch is cleared only after the last handler, so pressing() stays true throughout the
    // callbacks above.
    pressed_ = false;
    press_.reset();
    drag_.reset();
    enter_.reset();
    data_.dragging = false;
}

}  // namespace engine::gui
