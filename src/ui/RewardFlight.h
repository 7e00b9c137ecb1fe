#pragma once
// Icons of a won currency flying from a reward window to the header bar.

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace reward_flight {

// Where an interface object's centre lies on the flight layer.
engine::Vector3 AnimationPos(engine::Transform& t);
// The header bar gold, diamond or life icons fly to; nullptr for any other currency.
engine::Transform* HeaderBar(Currency currency);
// One icon of currency from sourcePos (flight layer) to its header bar. False, and nothing
// flies, for a currency without a bar or while the header or the flight layer is missing.
bool FlyToHeader(Currency currency, engine::Vector3 sourcePos);

}  // namespace reward_flight
