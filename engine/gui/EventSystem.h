#pragma once
// The single touch on the interface. Each frame (in its Update) it reads Input: a press goes to
// the topmost raycast target under the finger (the last drawn), and then to the nearest object
// up from it that handles the event. A rectangle of zero size or scale, an inactive object, a
// disabled graphic or a canvas group that does not block raycasts takes nothing.
// Moving past the drag threshold starts a drag on the nearest drag handler, and a press that
// turned into a drag is not a click.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Graphic.h"

namespace engine::gui {

struct PointerEventData {
    Vector2 position;                    // screen pixels, origin bottom left
    Vector2 delta;                       // since the last frame
    Vector2 pressPosition;               // where the press began
    GameObject* pointerEnter = nullptr;  // what the raycast hit
    GameObject* pointerPress = nullptr;  // what took the press
    GameObject* pointerDrag = nullptr;   // what takes the drag
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

class EventSystem : public Component {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) : Component() {}

    // The one in charge (the first that woke), or nullptr.
    static EventSystem* current() { return current_.get(); }
    // Makes one (on a object kept across scene loads) unless there is one already.
    static void Ensure();

    float pixelDragThreshold = 10;

    // Every raycast target under the screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost one's object, or nullptr.
    static GameObject* Raycast(Vector2 screenPoint);
    // Whether the touch is over an interface element now.
    bool IsPointerOverGameObject() const;
    bool pressing() const { return pressed_; }

    // Reads Input and sends the events; Update calls it once a frame.
    void Process();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override { Process(); }

private:
    void Press(Vector2 pos);
    void Move(Vector2 pos);
    void Release(Vector2 pos);

    static inline Ref<EventSystem> current_;
    PointerEventData data_;
    Ref<GameObject> press_, drag_, enter_;
    bool pressed_ = false;
    bool duplicate_ = false;
    std::uint64_t lastFrame_ = ~0ull;
};

// The nearest object from go upwards with a component of handler type T, or nullptr.
template <class T>
T* FindHandler(GameObject* go, GameObject** owner = nullptr) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<T*>(c.get())) {
                if (owner) *owner = &t->gameObject();
                return h;
            }
        }
    }
    return nullptr;
}

}  // namespace engine::gui
