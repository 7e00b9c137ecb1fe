#pragma once
// Keeps a ball's flat highlight ("UVFake", and the flat "BallSprite" of a road ball in the
// flat look) turned toward the run's camera, each frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BallBasic : public engine::Component {
public:
    BallBasic() = default;
    BallBasic(const BallBasic&) = default;
    engine::Ref<engine::Transform> ball;     // "BallSprite"
    engine::Ref<engine::Transform> uvTrans;  // "UVFake"

protected:
    void Update() override;
};
