/*
 * Keeps posted functions in one mutex-guarded queue until Drain takes the whole batch and runs it
 * in order.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::vector<std::function<void()>>& Queue() {
  static auto* q = new std::vector<std::function<void()>>();
  return *q;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> fn) {
  std::lock_guard lock(Mutex());
  Queue().push_back(std::move(fn));
}

void MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(Mutex());
    work.swap(Queue());
  }
  // Tasks run without the lock, so one may call Post; what it posts waits for the next Drain. A
  // std::exception is logged and the remaining tasks still run.
  for (auto& fn : work) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("MainThreadDispatcher: a posted task threw: ") + e.what());
    }
  }
}

void MainThreadDispatcher::Clear() {
  std::lock_guard lock(Mutex());
  Queue().clear();
}

std::size_t MainThreadDispatcher::Pending() {
  std::lock_guard lock(Mutex());
  return Queue().size();
}

}  // namespace engine
