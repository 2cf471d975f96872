// NetworkStatus in the browser: the page's own idea of being online (navigator.onLine).
#include "engine/http/NetworkStatus.h"

#include <emscripten/emscripten.h>

#include <mutex>

namespace engine {
namespace {

std::function<NetworkReachability()>& Provider() {
  static std::function<NetworkReachability()> provider;
  return provider;
}

}  // namespace

NetworkReachability NetworkStatus::GetReachability() {
  if (Provider()) return Provider()();
  // The body is JavaScript, which the C++ layout would break (`===`).
  // clang-format off
  const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
  // clang-format on
  return online != 0 ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void NetworkStatus::SetProvider(std::function<NetworkReachability()> provider) { Provider() = std::move(provider); }

}  // namespace engine
