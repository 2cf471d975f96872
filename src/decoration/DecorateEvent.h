#pragma once

namespace meowt {

// Event keys of the decorations.
struct DecorateEvent {
  // The shown decoration of one type changed; payload the Table::DecorateTypeEnum. Broadcast
  // by the decorate screen, heard by the room and the decorate screen.
  static constexpr const char* ChangeDecorate = "ChangeDecorate";
};

}  // namespace meowt
