#pragma once

namespace engine {

// The desktop's notice that the process is asked to end: SIGTERM or SIGINT. The handler only
// stores the signal's number in a lock-free atomic (async-signal-safe); the main thread picks
// it up with Take() between frames and ends the app in order. The handler is installed for
// one signal only (SA_RESETHAND): a second SIGTERM or SIGINT ends the process at once.
class KillSignal {
public:
  // Installs the handler for SIGTERM and SIGINT (the app, once at start-up); false when the
  // system refused.
  static bool Install();
  // The number of the signal received since the last call, clearing it; 0 when none.
  static int Take();
  // Whether a signal is waiting, without clearing it.
  static bool IsPending();
};

}  // namespace engine
