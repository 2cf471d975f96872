#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "tables/EnumNames.h"

namespace Table {

// The slot a decoration fills: the room background, the cat's action and coat, five pieces of
// furniture, or the player's avatar (Head). A shipped decoration id begins with this number.
enum class DecorateTypeEnum : std::int32_t {
  None = 0,
  Bg = 1,
  Action = 2,
  Color = 3,
  House = 4,
  Toy = 5,
  Scaffold = 6,
  Bowl = 7,
  Water = 8,
  Head = 9,
};

// The names a decoration-type cell may use.
template <>
struct EnumNames<DecorateTypeEnum> {
  static constexpr std::string_view TypeName = "DecorateTypeEnum";
  static constexpr std::array<std::pair<std::string_view, DecorateTypeEnum>, 10> Values{{
      {"None", DecorateTypeEnum::None},
      {"Bg", DecorateTypeEnum::Bg},
      {"Action", DecorateTypeEnum::Action},
      {"Color", DecorateTypeEnum::Color},
      {"House", DecorateTypeEnum::House},
      {"Toy", DecorateTypeEnum::Toy},
      {"Scaffold", DecorateTypeEnum::Scaffold},
      {"Bowl", DecorateTypeEnum::Bowl},
      {"Water", DecorateTypeEnum::Water},
      {"Head", DecorateTypeEnum::Head},
  }};
};

}  // namespace Table
