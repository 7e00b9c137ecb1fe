#include "data/Utilities.h"

#include "engine/platform/Reachability.h"

bool Utilities::IsInternetAvailable() {
    using engine::platform::NetworkReachability;
    return engine::platform::Reachability::internetReachability() != NetworkReachability::NotReachable;
}
