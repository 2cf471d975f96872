#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "tables/DataTableException.h"
#include "tables/EnumNames.h"
#include "tables/Vector2Int.h"
#include "tables/Vector3Int.h"

namespace Table {

// The readers of table cells. Numbers are always read in one fixed format (ASCII digits, "."
// decimal point, "," digit grouping where allowed) whatever the machine's locale.
//
// Array cells hold elements separated by "|"; double arrays hold inner arrays separated by
// "|" whose elements are separated by ";". An empty cell is an empty array and an empty inner
// array text an empty inner array. The integer, float and bool readers throw
// DataTableException on bad text (a data error, naming the element); the enumeration and
// vector readers fall back to zero silently.
class DataTableExtension {
public:
  // Separates the elements of an array cell.
  static constexpr char ArraySplitChar = '|';
  // Separates the elements of each inner array of a double-array cell.
  static constexpr char DoubleArraySplitChar = ';';
  // The language of localised cells; held for a future localisation pass and read by nothing.
  static inline const std::string m_LanguageKey = "English";

  // A decimal 32-bit integer: optional sign, surrounding white space; otherwise throws.
  static std::int32_t ParseInt(std::string_view text);
  // As ParseInt, or nothing instead of a throw.
  static std::optional<std::int32_t> TryParseInt(std::string_view text);
  // A decimal 64-bit integer, as ParseInt.
  static std::int64_t ParseLong(std::string_view text);
  // A decimal number with optional sign, "." point, exponent and "," digit grouping in the
  // integer part, surrounding white space allowed; out of range or anything else throws.
  static float ParseFloat(std::string_view text);
  // As ParseFloat with 64-bit precision.
  static double ParseDouble(std::string_view text);
  // "True" or "False" in any letter case, surrounding white space allowed; otherwise throws.
  static bool ParseBool(std::string_view text);
  // The value of TEnum named `text` (exact letter case) or numbered by it; otherwise throws.
  template <class TEnum>
  static TEnum ParseEnum(std::string_view text);
  // As ParseEnum, or nothing instead of a throw.
  template <class TEnum>
  static std::optional<TEnum> TryParseEnum(std::string_view text);

  // The elements of `text` split at `split`, unchanged, empty ones kept; empty text gives none.
  static std::vector<std::string> ParseStringArr(std::string_view text, char split = ArraySplitChar);
  // Outer "|", inner ";", elements as ParseStringArr.
  static std::vector<std::vector<std::string>> ParseStringDoubleArr(std::string_view text);
  // Elements read as TEnum names or numbers; an element that is neither gives the value 0.
  template <class TEnum>
  static std::vector<TEnum> ParseEnumArr(std::string_view text);
  // Outer "|", inner ";", elements as ParseEnumArr.
  template <class TEnum>
  static std::vector<std::vector<TEnum>> ParseEnumDoubleArr(std::string_view text);
  // Elements read by ParseInt; a bad element (an empty one too) throws.
  static std::vector<std::int32_t> ParseIntArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseInt.
  static std::vector<std::vector<std::int32_t>> ParseIntDoubleArr(std::string_view text);
  // Elements read by ParseLong.
  static std::vector<std::int64_t> ParseLongArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseLong.
  static std::vector<std::vector<std::int64_t>> ParseLongDoubleArr(std::string_view text);
  // Elements read by ParseFloat.
  static std::vector<float> ParseFloatArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseFloat.
  static std::vector<std::vector<float>> ParseFloatDoubleArr(std::string_view text);
  // Elements read by ParseDouble.
  static std::vector<double> ParseDoubleArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseDouble.
  static std::vector<std::vector<double>> ParseDoubleDoubleArr(std::string_view text);
  // Elements read by ParseBool.
  static std::vector<bool> ParseBoolArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseBool.
  static std::vector<std::vector<bool>> ParseBoolDoubleArr(std::string_view text);

  // "x,y": exactly two decimal numbers (sign, "." point, exponent, surrounding white space, no
  // digit grouping); anything else gives the zero vector.
  static engine::Vec2 ParseVector2(std::string_view text);
  // Elements read by ParseVector2.
  static std::vector<engine::Vec2> ParseVector2Arr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseVector2.
  static std::vector<std::vector<engine::Vec2>> ParseVector2DoubleArr(std::string_view text);
  // "x,y": exactly two decimal integers; anything else gives (0, 0).
  static Vector2Int ParseVector2Int(std::string_view text);
  // Elements read by ParseVector2Int.
  static std::vector<Vector2Int> ParseVector2IntArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseVector2Int.
  static std::vector<std::vector<Vector2Int>> ParseVector2IntDoubleArr(std::string_view text);
  // "x,y,z": exactly three decimal numbers as for ParseVector2; otherwise the zero vector.
  static engine::Vec3 ParseVector3(std::string_view text);
  // Elements read by ParseVector3.
  static std::vector<engine::Vec3> ParseVector3Arr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseVector3.
  static std::vector<std::vector<engine::Vec3>> ParseVector3DoubleArr(std::string_view text);
  // "x,y,z": exactly three decimal integers; otherwise (0, 0, 0).
  static Vector3Int ParseVector3Int(std::string_view text);
  // Elements read by ParseVector3Int.
  static std::vector<Vector3Int> ParseVector3IntArr(std::string_view text);
  // Outer "|", inner ";", elements read by ParseVector3Int.
  static std::vector<std::vector<Vector3Int>> ParseVector3IntDoubleArr(std::string_view text);

  // The pieces of `text` between `split` characters, empty pieces kept; empty text gives none.
  static std::vector<std::string_view> SplitView(std::string_view text, char split);
  // `text` quoted for a message, cut short when long.
  static std::string Quote(std::string_view text);
};

template <class TEnum>
std::optional<TEnum> DataTableExtension::TryParseEnum(std::string_view text) {
  for (const auto& [name, value] : EnumNames<TEnum>::Values)
    if (name == text) return value;
  if (const std::optional<std::int32_t> number = TryParseInt(text)) {
    const TEnum value = static_cast<TEnum>(*number);
    if (IsNamedEnumValue(value)) return value;
  }
  return std::nullopt;
}

template <class TEnum>
TEnum DataTableExtension::ParseEnum(std::string_view text) {
  if (const std::optional<TEnum> value = TryParseEnum<TEnum>(text)) return *value;
  throw DataTableException(Quote(text) + " is neither a name nor a number of " + std::string(EnumNames<TEnum>::TypeName));
}

template <class TEnum>
std::vector<TEnum> DataTableExtension::ParseEnumArr(std::string_view text) {
  std::vector<TEnum> out;
  for (std::string_view element : SplitView(text, ArraySplitChar))
    out.push_back(TryParseEnum<TEnum>(element).value_or(static_cast<TEnum>(0)));
  return out;
}

template <class TEnum>
std::vector<std::vector<TEnum>> DataTableExtension::ParseEnumDoubleArr(std::string_view text) {
  std::vector<std::vector<TEnum>> out;
  for (std::string_view inner : SplitView(text, ArraySplitChar)) {
    std::vector<TEnum>& row = out.emplace_back();
    for (std::string_view element : SplitView(inner, DoubleArraySplitChar))
      row.push_back(TryParseEnum<TEnum>(element).value_or(static_cast<TEnum>(0)));
  }
  return out;
}

}  // namespace Table
