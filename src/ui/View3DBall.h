#pragma once
// The hook for a 3D preview of the selected ball in the shop's ball tab. No preview is drawn:
// its operations do nothing; the shop and the home screen call them where the preview would
// come and go.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class View3DBall : public engine::Component {
public:
    static constexpr float countTimer = 1.9f;
    // Set by the first one created.
    static inline engine::Ref<View3DBall> Instance;

    View3DBall() = default;
    View3DBall(const View3DBall& o) : Component(o) {}

    engine::Ref<engine::Transform> ballParent;  // child "Ball"
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::Transform> camera;  // child "Camera"
    engine::Ref<engine::GameObject> circleAnimation;
    float timer = 0;

    void Show3DBall() {}
    void Show3DBall(float /*delay*/) {}
    void Hide3DBall() {}
    void LoadBall(int /*Id*/) {}
    // Waits delay, then shows the "Ball" holder when the home shows the shop with the ball tab
    // in the middle. Nothing starts it.
    engine::Routine _Show3DBall(float delay);

    // The hook's object under the shop panel: "Ball" and "Camera" holders, both hidden.
    static View3DBall& Build(engine::GameObject& parent);

protected:
    // When created: becomes Instance while none is alive and finds "Ball" and "Camera".
    void Awake() override;
};
