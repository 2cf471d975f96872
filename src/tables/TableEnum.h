#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "tables/EnumNames.h"

namespace Table {

// An arithmetic mode kept for table authors; no shipped table reads it (there is no value 2).
enum class TableEnum : std::int32_t { NONE = 0, ADD = 1, SUB = 3 };

// The names a TableEnum cell may use.
template <>
struct EnumNames<TableEnum> {
  static constexpr std::string_view TypeName = "TableEnum";
  static constexpr std::array<std::pair<std::string_view, TableEnum>, 3> Values{{
      {"NONE", TableEnum::NONE},
      {"ADD", TableEnum::ADD},
      {"SUB", TableEnum::SUB},
  }};
};

}  // namespace Table
