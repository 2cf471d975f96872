#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "tables/EnumNames.h"

namespace Table {

// Which prop a prop row describes.
enum class PropTypeEnum : std::int32_t { None = 0, Clear = 1, Shuffle = 2, Grab = 3, Flip = 4 };

// The names a prop-type cell may use.
template <>
struct EnumNames<PropTypeEnum> {
  static constexpr std::string_view TypeName = "PropTypeEnum";
  static constexpr std::array<std::pair<std::string_view, PropTypeEnum>, 5> Values{{
      {"None", PropTypeEnum::None},
      {"Clear", PropTypeEnum::Clear},
      {"Shuffle", PropTypeEnum::Shuffle},
      {"Grab", PropTypeEnum::Grab},
      {"Flip", PropTypeEnum::Flip},
  }};
};

}  // namespace Table
