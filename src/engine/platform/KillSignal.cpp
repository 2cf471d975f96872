/*
 * Records SIGTERM or SIGINT as a pending number that ordinary code collects later, outside the
 * handler.
 */
#include "engine/platform/KillSignal.h"

#include <signal.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<int> g_Pending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnKillSignal(int signal) { g_Pending.store(signal, std::memory_order_relaxed); }

}  // namespace

bool KillSignal::Install() {
  struct sigaction action {};
  action.sa_handler = &OnKillSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets restartable system calls resume after the handler instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

// One exchange reads and clears together, so a signal arriving between two separate steps cannot
// be lost.
int KillSignal::Take() { return g_Pending.exchange(0, std::memory_order_relaxed); }

bool KillSignal::IsPending() { return g_Pending.load(std::memory_order_relaxed) != 0; }

}  // namespace engine
