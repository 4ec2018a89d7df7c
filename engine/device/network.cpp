#include "engine/device/network.h"

namespace engine {
namespace {

NetworkReachability& Current() {
  static NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  return reachability;
}

}  // namespace

NetworkReachability Network::internetReachability() { return Current(); }
void Network::SetReachability(NetworkReachability reachability) { Current() = reachability; }

}  // namespace engine
