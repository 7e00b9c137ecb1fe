#pragma once
// Development aid: logs when its object is enabled and when it is destroyed.

#include "engine/core/Component.h"

class Test : public engine::Component {
protected:
    void OnEnable() override;
    void OnDestroy() override;
};
