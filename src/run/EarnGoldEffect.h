#pragma once
// Types the gold icon of the in-run flights, so the icons can be pooled.

#include "engine/core/Component.h"

class EarnGoldEffect : public engine::Component {
public:
    EarnGoldEffect() = default;
    EarnGoldEffect(const EarnGoldEffect&) = default;
};
