/*
 * Buffers events in one vector, created on first use, until a caller takes or clears them.
 */
#include "engine/input/InputQueue.h"

namespace engine {
namespace {

std::vector<InputEvent>& Queue() {
  static std::vector<InputEvent> q;
  return q;
}

}  // namespace

void InputQueue::Push(InputEvent event) { Queue().push_back(std::move(event)); }

std::vector<InputEvent> InputQueue::TakeAll() {
  std::vector<InputEvent> out;
  // Events pushed while the caller handles these wait for the next TakeAll.
  out.swap(Queue());
  return out;
}

void InputQueue::Clear() { Queue().clear(); }

}  // namespace engine
