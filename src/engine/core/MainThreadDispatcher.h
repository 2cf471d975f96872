#pragma once

#include <functional>

namespace engine {

// Hands work finished on other threads (HTTP results, SDK callbacks) to the main thread.
// Post() may be called from any thread; the queued functions run in the order posted
// during the world's end-of-frame step (Drain()).
class MainThreadDispatcher {
public:
  // Queues `fn` to run on the main thread at the end of the current or next frame.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far (main thread only; called by World::Tick).
  static void Drain();
  // Drops everything queued (tests).
  static void Clear();
  // Number of queued functions.
  static std::size_t Pending();
};

}  // namespace engine
