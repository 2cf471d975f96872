/*
 * Converts C++ values to JSON text and back, with the codec picked at compile time from the
 * value's type. Writing appends to one string, and containers and records call the codec of each
 * part in turn; reading walks a parsed nlohmann tree the same way. A failed element fails its
 * whole container, but a record still succeeds and leaves only the failed member as it was, so a
 * failure stops at the nearest enclosing record. Each step into an index, key or member is paired
 * with Leave(), also after a failure.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/time/DateTime.h"
#include "framework/json/EnumNames.h"
#include "framework/json/JsonField.h"
#include "framework/json/JsonReadContext.h"
#include "framework/json/JsonText.h"

namespace Framework {

// How one kind of value is written to and read from JSON. Every codec offers
//   static void Write(std::string& out, const T& value);
//   static bool Read(const nlohmann::json& in, T& value, JsonReadContext& context);
//   static constexpr bool Nullable;   // whether JSON null is a value of T
// Read() changes `value` only on success; on failure it reports to `context` and returns
// false, and the enclosing record keeps that member's default. A new kind of value is
// supported by adding a codec for it.
template <class T>
struct JsonCodec;

namespace json_detail {

// Leaves out bool, which the standard counts as integral, so it keeps its own codec and cannot be
// a map key. Character types such as char do count and are treated as numbers.
template <class T>
inline constexpr bool IsPlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Accepts a JSON number in any of the three forms the parser stores (unsigned, signed, floating)
// as long as it fits T exactly. Nothing is rounded, wrapped or clamped, and strings are refused.
template <class T>
bool ReadInteger(const nlohmann::json& in, T& value, JsonReadContext& context) {
  using Limits = std::numeric_limits<T>;
  if (in.is_number_unsigned()) {
    const auto number = in.get<std::uint64_t>();
    // Compares in 64 bits before narrowing: 300 for an 8-bit unsigned T is refused, where a bare
    // cast would give 44.
    if (number > static_cast<std::uint64_t>(Limits::max())) {
      context.Fail("number out of range");
      return false;
    }
    value = static_cast<T>(number);
    return true;
  }
  // This test is also true for unsigned numbers, so it has to come second. In parsed text, what
  // reaches it is the negative numbers.
  if (in.is_number_integer()) {
    const auto number = in.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      // The sign is tested first because the cast turns -1 into the largest 64-bit value, which
      // would pass the second test when T is itself 64 bits wide.
      if (number < 0 || static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max())) {
        context.Fail("number out of range");
        return false;
      }
    } else {
      if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max())) {
        context.Fail("number out of range");
        return false;
      }
    }
    value = static_cast<T>(number);
    return true;
  }
  if (in.is_number_float()) {
    const double number = in.get<double>();
    // A power of two is exact as a double, while the largest 64-bit integer is not and would round
    // up to 2^63. For a 32-bit signed T, digits is 31, so top is 2147483648 and the accepted range
    // runs from -2147483648 to 2147483647.
    const double top = std::ldexp(1.0, Limits::digits);  // first value past the range
    const double bottom = std::is_signed_v<T> ? -top : 0.0;
    // Lets 3.0 through as 3 and refuses 3.5. The range has to be settled before the cast below,
    // because converting a double that does not fit the integer type is undefined behaviour.
    if (!std::isfinite(number) || std::trunc(number) != number || number < bottom || number >= top) {
      context.Fail("expected an integer, got a fraction or a number out of range");
      return false;
    }
    value = static_cast<T>(number);
    return true;
  }
  context.Fail(std::string("expected an integer, got ") + in.type_name());
  return false;
}

// Takes any JSON number, integers included, and three special strings. Integers beyond 2^53 may
// lose their last digits on the way through double.
template <class F>
bool ReadReal(const nlohmann::json& in, F& value, JsonReadContext& context) {
  if (in.is_number()) {
    const double number = in.get<double>();
    if constexpr (std::is_same_v<F, float>) {
      // A double too large for float becomes infinity explicitly, since a plain cast would be
      // undefined: 1e39 reads as infinity rather than as an error.
      if (number > static_cast<double>(std::numeric_limits<float>::max()))
        value = std::numeric_limits<float>::infinity();
      else if (number < -static_cast<double>(std::numeric_limits<float>::max()))
        value = -std::numeric_limits<float>::infinity();
      else
        value = static_cast<float>(number);
    } else {
      value = static_cast<F>(number);
    }
    return true;
  }
  if (in.is_string()) {
    const auto& text = in.get_ref<const std::string&>();
    // JSON has no number literal for these values, so they travel as strings. The spelling must
    // match exactly, and a numeral in quotes such as "1.5" is refused.
    if (text == "NaN")
      value = std::numeric_limits<F>::quiet_NaN();
    else if (text == "Infinity")
      value = std::numeric_limits<F>::infinity();
    else if (text == "-Infinity")
      value = -std::numeric_limits<F>::infinity();
    else {
      context.Fail("expected a number, got a string");
      return false;
    }
    return true;
  }
  context.Fail(std::string("expected a number, got ") + in.type_name());
  return false;
}

// ASCII case-insensitive equality, the fallback when a member's exact name is absent.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Folds only the letters A to Z, independent of the locale; bytes of non-ASCII UTF-8 text have
    // to be identical.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Reads a value that stands inside a container: null gives the type's empty value.
template <class T>
bool ReadElement(const nlohmann::json& in, T& value, JsonReadContext& context) {
  // Skipping a null would shift the elements after it, so it fills its place instead: [1,null,3]
  // read as integers gives 1, 0, 3. Nullable types go to their codec, which understands null
  // itself.
  if (in.is_null() && !JsonCodec<T>::Nullable) {
    value = T{};
    return true;
  }
  return JsonCodec<T>::Read(in, value, context);
}

// Map keys: JSON member names as text, integers or enumerations.
template <class K>
struct KeyText;

template <>
struct KeyText<std::string> {
  static void Write(std::string& out, const std::string& key) { JsonText::AppendString(out, key); }
  static bool Read(const std::string& text, std::string& key) {
    key = text;
    return true;
  }
};

template <class K>
requires IsPlainInteger<K> || std::is_enum_v<K>
struct KeyText<K> {
  // JSON member names must be strings, hence the quotes around the number. Enumeration keys are
  // written by value, not by name.
  static void Write(std::string& out, K key) {
    out.push_back('"');
    if constexpr (std::is_enum_v<K>)
      JsonText::AppendInteger(out, static_cast<std::underlying_type_t<K>>(key));
    else
      JsonText::AppendInteger(out, key);
    out.push_back('"');
  }
  static bool Read(const std::string& text, K& key) {
    if constexpr (std::is_enum_v<K>) {
      // Names are tried first, then decimal text; the two cannot collide because an enumerator's
      // name never starts with a digit. "Politics" and "2" both give SensitiveWordType::Politics,
      // and "9" is accepted although no enumerator has that value.
      if (const auto named = EnumFromName<K>(text)) {
        key = *named;
        return true;
      }
      std::underlying_type_t<K> number{};
      if (!Read(text, number)) return false;
      key = static_cast<K>(number);
      return true;
    } else {
      const char* end = text.data() + text.size();
      const auto result = std::from_chars(text.data(), end, key);
      // The whole text has to be used up, so "12x", " 12", "+12" and the empty string all fail, as
      // does a number too large for K. After "12x" the key already holds 12, so callers pass a
      // temporary.
      return result.ec == std::errc() && result.ptr == end;
    }
  }
  // Serves the enumeration branch above, which parses into the underlying integer type rather than
  // into K.
  template <class I>
  static bool Read(const std::string& text, I& number) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end;
  }
};

}  // namespace json_detail

template <>
struct JsonCodec<bool> {
  static constexpr bool Nullable = false;
  static void Write(std::string& out, bool value) { out += value ? "true" : "false"; }
  static bool Read(const nlohmann::json& in, bool& value, JsonReadContext& context) {
    // Strict: 0, 1 and the string "true" are all refused.
    if (!in.is_boolean()) {
      context.Fail(std::string("expected true or false, got ") + in.type_name());
      return false;
    }
    value = in.get<bool>();
    return true;
  }
};

template <class T>
requires json_detail::IsPlainInteger<T>
struct JsonCodec<T> {
  static constexpr bool Nullable = false;
  static void Write(std::string& out, T value) { JsonText::AppendInteger(out, value); }
  static bool Read(const nlohmann::json& in, T& value, JsonReadContext& context) { return json_detail::ReadInteger(in, value, context); }
};

template <class T>
requires std::is_floating_point_v<T>
struct JsonCodec<T> {
  static constexpr bool Nullable = false;
  static void Write(std::string& out, T value) {
    if constexpr (std::is_same_v<T, float>)
      JsonText::AppendFloat(out, value);
    else
      JsonText::AppendDouble(out, static_cast<double>(value));
  }
  static bool Read(const nlohmann::json& in, T& value, JsonReadContext& context) { return json_detail::ReadReal(in, value, context); }
};

template <>
struct JsonCodec<std::string> {
  static constexpr bool Nullable = false;
  static void Write(std::string& out, const std::string& value) { JsonText::AppendString(out, value); }
  static bool Read(const nlohmann::json& in, std::string& value, JsonReadContext& context) {
    if (!in.is_string()) {
      context.Fail(std::string("expected a string, got ") + in.type_name());
      return false;
    }
    value = in.get_ref<const std::string&>();
    return true;
  }
};

// Enumerations are written as their integer values; a name (when the enumeration declares
// its names) or a decimal string is accepted on reading as well.
template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
  using Underlying = std::underlying_type_t<T>;
  static constexpr bool Nullable = false;
  // Saved data depends on the numbers: renaming an enumerator leaves it readable, while
  // renumbering changes its meaning.
  static void Write(std::string& out, T value) { JsonText::AppendInteger(out, static_cast<Underlying>(value)); }
  static bool Read(const nlohmann::json& in, T& value, JsonReadContext& context) {
    if (in.is_string()) {
      const auto& text = in.get_ref<const std::string&>();
      T parsed{};
      // Shares the map-key rules, so a quoted number works here as well as a name.
      if (json_detail::KeyText<T>::Read(text, parsed)) {
        value = parsed;
        return true;
      }
      context.Fail("unknown enumeration name");
      return false;
    }
    Underlying number{};
    if (!json_detail::ReadInteger(in, number, context)) return false;
    // There is no check that the number belongs to a declared enumerator, so code that switches on
    // the value needs to handle others.
    value = static_cast<T>(number);
    return true;
  }
};

// Date-times are ISO 8601 strings (see DateTime::ToIsoString and ParseIso).
template <>
struct JsonCodec<engine::DateTime> {
  static constexpr bool Nullable = false;
  static void Write(std::string& out, const engine::DateTime& value) {
    out.push_back('"');
    out += value.ToIsoString();
    out.push_back('"');
  }
  static bool Read(const nlohmann::json& in, engine::DateTime& value, JsonReadContext& context) {
    if (!in.is_string()) {
      context.Fail(std::string("expected a date-time string, got ") + in.type_name());
      return false;
    }
    const std::optional<engine::DateTime> parsed = engine::DateTime::ParseIso(in.get_ref<const std::string&>());
    if (!parsed) {
      context.Fail("not an ISO 8601 date-time");
      return false;
    }
    value = *parsed;
    return true;
  }
};

// Lists of any supported kind, as arrays.
template <class Sequence>
struct JsonSequenceCodec {
  using Element = typename Sequence::value_type;
  static constexpr bool Nullable = false;
  static void Write(std::string& out, const Sequence& value) {
    out.push_back('[');
    bool first = true;
    for (const auto& element : value) {
      if (!first) out.push_back(',');
      first = false;
      JsonCodec<Element>::Write(out, element);
    }
    out.push_back(']');
  }
  static bool Read(const nlohmann::json& in, Sequence& value, JsonReadContext& context) {
    if (!in.is_array()) {
      context.Fail(std::string("expected an array, got ") + in.type_name());
      return false;
    }
    // Elements gather in a separate list that replaces the target only at the end. One bad element
    // therefore discards the whole new list and leaves the old one in place.
    Sequence result;
    std::size_t index = 0;
    for (const auto& item : in) {
      Element element{};
      const bool entered = context.EnterIndex(index++);
      // The element is read only if the context let us in, but Leave() runs either way to keep the
      // calls paired.
      const bool ok = entered && json_detail::ReadElement(item, element, context);
      context.Leave();
      if (!ok) return false;
      result.push_back(std::move(element));
    }
    value = std::move(result);
    return true;
  }
};

// Both containers share one codec, which needs only value_type, iteration and push_back from them.
template <class T, class A>
struct JsonCodec<std::vector<T, A>> : JsonSequenceCodec<std::vector<T, A>> {};
template <class T, class A>
struct JsonCodec<std::list<T, A>> : JsonSequenceCodec<std::list<T, A>> {};

// Dictionaries keyed by text, integers or enumerations, as objects.
template <class K, class V, class C, class A>
struct JsonCodec<std::map<K, V, C, A>> {
  using Map = std::map<K, V, C, A>;
  static constexpr bool Nullable = false;
  static void Write(std::string& out, const Map& value) {
    out.push_back('{');
    bool first = true;
    // Members come out in the map's own key order, so equal maps give the same text.
    for (const auto& [key, element] : value) {
      if (!first) out.push_back(',');
      first = false;
      json_detail::KeyText<K>::Write(out, key);
      out.push_back(':');
      JsonCodec<V>::Write(out, element);
    }
    out.push_back('}');
  }
  static bool Read(const nlohmann::json& in, Map& value, JsonReadContext& context) {
    if (!in.is_object()) {
      context.Fail(std::string("expected an object, got ") + in.type_name());
      return false;
    }
    Map result;
    for (const auto& [text, item] : in.items()) {
      K key{};
      V element{};
      const bool entered = context.EnterKey(text);
      bool ok = entered && json_detail::KeyText<K>::Read(text, key);
      // Reported before Leave(), while the context is still at this key. A refused EnterKey() is
      // not reported a second time here.
      if (entered && !ok) context.Fail("key of the wrong kind");
      ok = ok && json_detail::ReadElement(item, element, context);
      context.Leave();
      if (!ok) return false;
      // Different names can give the same key, for example "1" and "01" for an integer; the one
      // visited last wins.
      result.insert_or_assign(std::move(key), std::move(element));
    }
    value = std::move(result);
    return true;
  }
};

// Values that may be absent: written as null when absent.
template <class T>
struct JsonCodec<std::optional<T>> {
  static constexpr bool Nullable = true;
  static void Write(std::string& out, const std::optional<T>& value) {
    if (value)
      JsonCodec<T>::Write(out, *value);
    else
      out += "null";
  }
  static bool Read(const nlohmann::json& in, std::optional<T>& value, JsonReadContext& context) {
    if (in.is_null()) {
      value.reset();
      return true;
    }
    // The inner value starts from T's own default, not from what the optional held, and is handed
    // over only once it has been read.
    T inner{};
    if (!JsonCodec<T>::Read(in, inner, context)) return false;
    value = std::move(inner);
    return true;
  }
};

// Shared references to records or values: written as null when empty.
template <class T>
struct JsonCodec<std::shared_ptr<T>> {
  static constexpr bool Nullable = true;
  static void Write(std::string& out, const std::shared_ptr<T>& value) {
    if (value)
      JsonCodec<std::remove_const_t<T>>::Write(out, *value);
    else
      out += "null";
  }
  static bool Read(const nlohmann::json& in, std::shared_ptr<T>& value, JsonReadContext& context) {
    if (in.is_null()) {
      value.reset();
      return true;
    }
    // Makes a new object instead of changing the current one, so other holders of the old pointer
    // see no change. Sharing is not kept either: two pointers to one object are written out twice
    // and come back as two objects.
    auto inner = std::make_shared<std::remove_const_t<T>>();
    if (!JsonCodec<std::remove_const_t<T>>::Read(in, *inner, context)) return false;
    value = std::move(inner);
    return true;
  }
};

// Owned references: written as null when empty.
template <class T>
struct JsonCodec<std::unique_ptr<T>> {
  static constexpr bool Nullable = true;
  static void Write(std::string& out, const std::unique_ptr<T>& value) {
    if (value)
      JsonCodec<T>::Write(out, *value);
    else
      out += "null";
  }
  static bool Read(const nlohmann::json& in, std::unique_ptr<T>& value, JsonReadContext& context) {
    if (in.is_null()) {
      value.reset();
      return true;
    }
    // The old object is released only after the new one has been read successfully.
    auto inner = std::make_unique<T>();
    if (!JsonCodec<T>::Read(in, *inner, context)) return false;
    value = std::move(inner);
    return true;
  }
};

// Records (MEOWT_RECORD): one object, members in the declared order. Reading matches names
// exactly first and then without regard to ASCII letter case; missing members keep their
// defaults, unknown ones are ignored, null leaves a member that cannot be null unchanged.
template <JsonRecord T>
struct JsonCodec<T> {
  static constexpr bool Nullable = false;

  static void Write(std::string& out, const T& value) {
    out.push_back('{');
    bool first = true;
    // The comma fold runs the members strictly left to right, which gives the declared order and
    // lets them share the "first" flag.
    std::apply([&](const auto&... field) { (WriteMember(out, first, field, value), ...); }, T::Fields());
    out.push_back('}');
  }

  static bool Read(const nlohmann::json& in, T& value, JsonReadContext& context) {
    if (!in.is_object()) {
      context.Fail(std::string("expected an object, got ") + in.type_name());
      return false;
    }
    // The results of single members are not collected: a member that fails is reported to the
    // context, yet the record counts as read. Only a value that is not an object makes it fail, so
    // a list of records survives a bad field in one of them.
    std::apply([&](const auto&... field) { (ReadMember(in, field, value, context), ...); }, T::Fields());
    return true;
  }

private:
  template <class Field>
  static void WriteMember(std::string& out, bool& first, const Field& field, const T& value) {
    if (!first) out.push_back(',');
    first = false;
    JsonText::AppendString(out, field.name);
    out.push_back(':');
    JsonCodec<typename Field::Member>::Write(out, value.*(field.member));
  }

  static const nlohmann::json* FindMember(const nlohmann::json& in, std::string_view name) {
    // An exact match wins even if a differently cased name is present too. Otherwise the first
    // match in the object's iteration order is taken.
    const auto exact = in.find(name);
    if (exact != in.end()) return &*exact;
    for (auto it = in.begin(); it != in.end(); ++it)
      if (json_detail::EqualsIgnoreCase(it.key(), name)) return &*it;
    return nullptr;
  }

  template <class Field>
  static void ReadMember(const nlohmann::json& in, const Field& field, T& value, JsonReadContext& context) {
    using Member = typename Field::Member;
    const nlohmann::json* item = FindMember(in, field.name);
    // Differs from ReadElement on purpose of meaning: inside a list null becomes an empty value,
    // but here it leaves the default alone.
    if (item == nullptr || (item->is_null() && !JsonCodec<Member>::Nullable)) return;
    if (context.EnterMember(field.name)) {
      // Read into a copy of the default so a member that fails halfway keeps its default.
      if constexpr (std::is_copy_constructible_v<Member>) {
        // Starting from the current value also merges nested records: with defaults a = 1 and b =
        // 2, the input {"b":5} gives a = 1 and b = 5. Lists and maps are replaced as a whole.
        Member member = value.*(field.member);
        if (JsonCodec<Member>::Read(*item, member, context)) value.*(field.member) = std::move(member);
      } else {
        // Types that cannot be copied, such as unique_ptr, start from an empty value instead; the
        // member is still assigned only on success.
        Member member{};
        if (JsonCodec<Member>::Read(*item, member, context)) value.*(field.member) = std::move(member);
      }
    }
    context.Leave();
  }
};

}  // namespace Framework
