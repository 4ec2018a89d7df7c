/*
 * Holds one process-wide reachability value that starts as a local network, changes through
 * SetReachability and returns to its start on Reset; no real connection is probed.
 */
#include "engine/device/network.h"

namespace engine {
namespace {

constexpr NetworkReachability kAtStartUp = NetworkReachability::ReachableViaLocalAreaNetwork;

NetworkReachability& Current() {
  static NetworkReachability reachability = kAtStartUp;
  return reachability;
}

}  // namespace

NetworkReachability Network::internetReachability() { return Current(); }
void Network::SetReachability(NetworkReachability reachability) { Current() = reachability; }
void Network::Reset() { Current() = kAtStartUp; }

}  // namespace engine
