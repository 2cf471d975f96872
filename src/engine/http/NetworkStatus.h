#pragma once

#include <functional>

namespace engine {

// How the device reaches the network, as the platform reports it.
enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// The device's network reachability. On desktop a network interface that is up, is not the
// loopback and has an address counts as local-area access; phones report their own value.
// Tests and other backends replace the reading with SetProvider.
class NetworkStatus {
public:
  // The current reachability (asks the provider each time).
  static NetworkReachability GetReachability();
  // Replaces the reading; an empty function restores the platform's own.
  static void SetProvider(std::function<NetworkReachability()> provider);
};

}  // namespace engine
