/*
 * Answers each reachability query from a stored state and counts it; Reset restores both.
 */
#include "engine/platform/Reachability.h"

namespace engine::platform {

NetworkReachability Reachability::internetReachability() {
    ++queries_;
    return state_;
}

void Reachability::Reset() {
    state_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    queries_ = 0;
}

}  // namespace engine::platform
