#pragma once

namespace meowt {

// Event keys of the red-point badges.
struct RedPointEvent {
  // Either list of marks changed (no payload); every visible badge evaluates its query again.
  static constexpr const char* RedPointChangeEvent = "RedPointChangeEvent";
};

}  // namespace meowt
