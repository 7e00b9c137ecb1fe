#pragma once
// The run camera's own component: turns and places a ball's camera-facing highlight.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GameCam : public engine::Component {
public:
    GameCam() = default;
    GameCam(const GameCam&) = default;
    static inline engine::Ref<GameCam> Instance;

    // uvTran looks along (ballPos - camera) with world up and sits `distance` units from the
    // ball toward the camera.
    void SetUVPos(engine::Transform& uvTran, engine::Vector3 ballPos, float distance) const;

protected:
    // When created: the first copy becomes Instance.
    void Awake() override;
};
