#pragma once

#include <map>
#include <string>

#include "tables/DecorateTypeEnum.h"

namespace meowt {

// Fixed values of the decorations: scroll time of the decorate screen, the cat's default
// animation, the types' display names and the icons shown for an empty slot.
struct DecorateConst {
  // Seconds the decorate screen takes to scroll its item list.
  static constexpr float DecorateItemListScrollTime = 0.3f;
  // The animation a cat plays when no action decoration says otherwise.
  static constexpr const char* CatDefaultAction = "idle";
  // Display name of each decoration type.
  static const std::map<Table::DecorateTypeEnum, std::string>& DecorateTypeNameDict();
  // Icon address shown for an empty slot of a type; the furniture and the cat only.
  static const std::map<Table::DecorateTypeEnum, std::string>& DecorateDefaultIconPath();
};

}  // namespace meowt
