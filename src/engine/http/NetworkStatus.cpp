/*
 * Answers whether the device is online, from an installed function if there is one, otherwise by
 * scanning the network interfaces. SetProvider and GetReachability share one function slot guarded
 * by a mutex. The scan itself never yields the carrier value; that can come only from a provider.
 */
#include "engine/http/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>

namespace engine {
namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::function<NetworkReachability()>& Provider() {
  static std::function<NetworkReachability()> provider;
  return provider;
}

NetworkReachability ReadInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability out = NetworkReachability::NotReachable;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    // An interface without an address has a null ifa_addr, so this test must precede reading the
    // family.
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    out = NetworkReachability::ReachableViaLocalAreaNetwork;
    break;
  }
  freeifaddrs(list);
  return out;
}

}  // namespace

NetworkReachability NetworkStatus::GetReachability() {
  std::function<NetworkReachability()> provider;
  {
    // Copied under the lock but called after it is released, so a provider may itself call
    // SetProvider without deadlocking.
    std::lock_guard lock(Mutex());
    provider = Provider();
  }
  return provider ? provider() : ReadInterfaces();
}

void NetworkStatus::SetProvider(std::function<NetworkReachability()> provider) {
  std::lock_guard lock(Mutex());
  Provider() = std::move(provider);
}

}  // namespace engine
