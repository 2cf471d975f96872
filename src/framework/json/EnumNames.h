#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Framework {

// One named value of an enumeration.
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// Splits the stringified list "A, B, C" into names next to their values (used by
// MEOWT_ENUM_NAMES at compile time).
template <class E, std::size_t N>
constexpr std::array<EnumName<E>, N> MakeEnumNames(std::string_view list, const std::array<E, N>& values) {
  std::array<EnumName<E>, N> out{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view piece = list.substr(start, end - start);
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\n' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n' || piece.back() == '\t')) piece.remove_suffix(1);
    out[i] = EnumName<E>{values[i], piece};
    start = end + 1;
  }
  return out;
}

// An enumeration whose names were declared with MEOWT_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  MeowtEnumNames(e);
};

// The name of `value`, or nothing when the enumeration has no names or none for this value.
template <class E>
constexpr std::optional<std::string_view> EnumToName(E value) {
  if constexpr (NamedEnum<E>) {
    for (const auto& entry : MeowtEnumNames(E{}))
      if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

// The value named `name` (exact, case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  if constexpr (NamedEnum<E>) {
    for (const auto& entry : MeowtEnumNames(E{}))
      if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace Framework

// Declares the names of an enumeration, at namespace scope next to it, so that its values
// can be stored and read by name:
//   enum class PropTypeEnum : std::int32_t { None = 0, Clear = 1, Shuffle = 2 };
//   MEOWT_ENUM_NAMES(PropTypeEnum, None, Clear, Shuffle);
#define MEOWT_ENUM_NAMES(Enum, ...)                                           \
  [[maybe_unused]] constexpr auto MeowtEnumNames(Enum) {                      \
    using enum Enum;                                                          \
    return ::Framework::MakeEnumNames(#__VA_ARGS__, std::array{__VA_ARGS__}); \
  }                                                                           \
  static_assert(true, "")
