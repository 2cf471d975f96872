#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>

namespace Framework {

// One saved member of a record: its JSON name and a pointer to the member. A record lists
// its members once, in declaration order, with MEOWT_RECORD; the same list drives writing
// and reading, so the two can never drift apart.
template <class C, class M>
struct JsonField {
  using Class = C;
  using Member = M;
  constexpr JsonField(std::string_view n, M C::*m) : name(n), member(m) {}
  std::string_view name;
  M C::*member;
};

// Builds a JsonField (clang cannot deduce an aggregate's template arguments yet).
template <class C, class M>
constexpr JsonField<C, M> MakeJsonField(std::string_view name, M C::*member) {
  return JsonField<C, M>(name, member);
}

// A type that declares its saved members with MEOWT_RECORD.
template <class T>
concept JsonRecord = requires {
  T::Fields();
  { T::RecordName() } -> std::convertible_to<std::string_view>;
};

// Whether the members of T's list appear in the order they are laid out in memory, which is
// their declaration order; tests call this for every record so its JSON member order is the
// declared one. (Members of a base, listed first with std::tuple_cat, lie first as well.)
template <JsonRecord T>
bool JsonFieldsInDeclarationOrder() {
  const T probe{};
  const auto* base = reinterpret_cast<const unsigned char*>(&probe);
  std::ptrdiff_t last = -1;
  bool ordered = true;
  std::apply(
      [&](const auto&... field) {
        ((ordered = ordered && (reinterpret_cast<const unsigned char*>(&(probe.*(field.member))) - base) > last,
          last = reinterpret_cast<const unsigned char*>(&(probe.*(field.member))) - base),
         ...);
      },
      T::Fields());
  return ordered;
}

}  // namespace Framework

// Declares a record's saved members, inside the record's body, one MEOWT_FIELD per member in
// declaration order:
//   struct GameCombatData {
//     std::int32_t m_GameLevel = 1;
//     std::int32_t m_GameShowLevel = 1;
//     MEOWT_RECORD(GameCombatData,
//                  MEOWT_FIELD(m_GameLevel),
//                  MEOWT_FIELD(m_GameShowLevel));
//   };
#define MEOWT_RECORD(Type, ...)                                      \
  using MeowtRecordType = Type;                                      \
  static constexpr std::string_view RecordName() { return #Type; }   \
  static constexpr auto Fields() { return std::tuple{__VA_ARGS__}; } \
  static_assert(true, "")

// One saved member whose JSON name is the member's own name.
#define MEOWT_FIELD(member) ::Framework::MakeJsonField(#member, &MeowtRecordType::member)
// One saved member written under another JSON name (for outside formats).
#define MEOWT_FIELD_AS(name, member) ::Framework::MakeJsonField(name, &MeowtRecordType::member)
