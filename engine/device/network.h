#pragma once
// The desktop has no radio to ask: reachability is an application setting, on a local network by
// default, switched off for offline runs and by tests.

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
 public:
  static NetworkReachability internetReachability();
  static void SetReachability(NetworkReachability reachability);
  static void Reset();  // back to a local network
};

}  // namespace engine
