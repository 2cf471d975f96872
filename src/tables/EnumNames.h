#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace Table {

// The value names of an enumeration that table cells may name. Each enumeration read from a
// table provides `TypeName` and `Values` (name and value pairs) in its own header; the cell
// readers of DataTableExtension look names and numbers up here.
template <class TEnum>
struct EnumNames;

// Whether `value` is one of the named values of TEnum.
template <class TEnum>
constexpr bool IsNamedEnumValue(TEnum value) {
  for (const auto& [name, v] : EnumNames<TEnum>::Values)
    if (v == value) return true;
  return false;
}

}  // namespace Table
