#pragma once
// Whether the device reaches the network, and how. The stand-in answers what it was told
// (reachable over the local network unless a test says otherwise) and counts the questions.

namespace engine::platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    static NetworkReachability internetReachability();
    static void Set(NetworkReachability state) { state_ = state; }

    static int queryCount() { return queries_; }
    // Back to the default: reachable, no questions asked yet.
    static void Reset();

private:
    static inline NetworkReachability state_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline int queries_ = 0;
};

}  // namespace engine::platform
