#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace Framework {

// Small display helpers. The helpers over scene objects, colours and canvases join this
// class when the engine's object model offers those types.
class MethodExtension {
public:
  // The text before a positive number when a sign is asked for.
  static constexpr const char* PositiveSign = "+";

  // Whether 0 <= v.x <= range.x and 0 <= v.y <= range.y (any type with x and y members).
  template <class V>
  static bool IsInRange(const V& range, const V& v) {
    return v.x >= 0 && v.x <= range.x && v.y >= 0 && v.y <= range.y;
  }
  // Writes `num` with thousands grouping ("1,234"), after PositiveSign when `hasSymbol` and
  // `num` > 0.
  static void ShowCurrency(std::string& text, std::int64_t num, bool hasSymbol);
  // As above; with `hasK` and |num| >= 1000 writes the thousands followed by "K", with one
  // decimal when the hundreds digit is not 0 (1234 gives "1.2K", 12000 gives "12K").
  static void ShowCurrency(std::string& text, std::int64_t num, bool hasK, bool hasSymbol);
  // Writes `num` in plain decimal with the same sign rule.
  static void ShowNum(std::string& text, std::int64_t num, bool hasSymbol);
  // The English name of the value's month ("January" … "December"); its first three letters
  // when `isSample`.
  static std::string ToMonthString(engine::DateTime dateTime, bool isSample);
  // `num` with "," between groups of three digits.
  static std::string GroupThousands(std::int64_t num);
};

}  // namespace Framework
