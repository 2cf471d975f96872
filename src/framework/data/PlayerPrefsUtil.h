#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "framework/json/EnumNames.h"
#include "framework/json/JsonUtil.h"
#include "framework/util/StringUtil.h"

namespace Framework {

// The only door to the preference store (engine::PlayerPrefs). It fixes how every kind of
// value is kept: bools as the strings "1" / "0", ints and floats as the store's own
// entries, date-times as the decimal text of their ticks, lists joined with ",",
// int-to-int dictionaries as "key_value" elements, enumerations by name and records as
// JSON (JsonUtil). Every write goes through at once. Unreadable stored text never throws:
// it reads as the default (or as no record) and is logged. All static; main thread.
class PlayerPrefsUtil {
public:
  // The separator of stored lists (character 44).
  static constexpr char s_listSeparator = ',';

  // Whether the store has `key`.
  static bool Exists(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
  // Removes `key`.
  static void DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(key); }
  // Removes every key of the store.
  static void ClearAll() { engine::PlayerPrefs::DeleteAll(); }

  // The string entry, else `defaultStr`. An entry of another kind reads as the default too and
  // is logged with its value (once per key until the key is written again).
  static std::string GetString(std::string_view key, std::string_view defaultStr = {});
  // Stores a string entry.
  static void SetString(std::string_view key, std::string_view value) {
    Written(key);
    engine::PlayerPrefs::SetString(key, value);
  }
  // The integer entry, else `defaultNum` (an entry of another kind logged as for GetString).
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultNum = 0);
  // Stores an integer entry.
  static void SetInt(std::string_view key, std::int32_t value) {
    Written(key);
    engine::PlayerPrefs::SetInt(key, value);
  }
  // The float entry, else `defaultNum` (an entry of another kind logged as for GetString).
  static float GetFloat(std::string_view key, float defaultNum = 0.0f);
  // Stores a float entry.
  static void SetFloat(std::string_view key, float value) {
    Written(key);
    engine::PlayerPrefs::SetFloat(key, value);
  }

  // True exactly when the text stored under `key` is "1"; an absent key reads as `value`.
  static bool GetBool(std::string_view key, bool value);
  // Stores "1" or "0".
  static void SetBool(std::string_view key, bool value);

  // A decimal number kept as invariant text (digits, optional minus, "." as the point). The
  // game has no 128-bit decimal type, so the value is a double (about 16 significant digits).
  static double GetDecimal(std::string_view key, double defaultValue);
  // Stores the invariant text of `value`.
  static void SetDecimal(std::string_view key, double value);
  // Formats a decimal as stored.
  static std::string FormatDecimal(double value);

  // GetDateTime(key, minimum date-time).
  static engine::DateTime GetDateTime(std::string_view key) { return GetDateTime(key, engine::DateTime::MinValue()); }
  // The date-time of the tick count stored under `key` (no kind); the default when the
  // key is absent or its text is not a 64-bit integer inside the date-time range.
  static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultDateTime);
  // Stores the tick count of `defaultDateTime` (the value to store; the name is historical).
  static void SetDateTime(std::string_view key, engine::DateTime defaultDateTime);

  // The stored text split at every ",", empty pieces dropped.
  static std::vector<std::string> GetStringList(std::string_view key);
  // Stores the elements joined with ",".
  static void SetStringList(std::string_view key, const std::vector<std::string>& list);
  // The pieces of the string list that read as 32-bit integers, in order.
  static std::vector<std::int32_t> GetIntList(std::string_view key);
  // Stores the decimal texts of the elements joined with ",".
  static void SetIntList(std::string_view key, const std::vector<std::int32_t>& list);
  // The int-to-int dictionary: each element split at "_" (empty pieces dropped); the first two
  // pieces, when both read as 32-bit integers, give one entry. A key met twice keeps its
  // first value.
  static std::map<std::int32_t, std::int32_t> GetDic(std::string_view key);
  // Stores one "key_value" element per entry in the order of enumeration.
  template <class Map>
  static void SetDic(std::string_view key, const Map& dic) {
    std::vector<std::string> elements;
    for (const auto& [k, v] : dic) elements.push_back(std::to_string(k) + "_" + std::to_string(v));
    SetStringList(key, elements);
  }

  // `t` when the key is absent; otherwise the record read from the stored text, or nothing
  // when that text is empty, is null or cannot be read (logged with the text itself, so the
  // player's data can still be recovered from the log).
  template <class T>
  static std::optional<T> Get(std::string_view key, T t) {
    if (!Exists(key)) return t;
    const std::string text = GetString(key);
    std::optional<T> record = JsonUtil::DeserializeJsonToObj<T>(text);
    if (!record) ReportUnreadable(key, text);
    return record;
  }
  // Stores the JSON text of `t`. If the record cannot be written, the stored text is left as
  // it was (logged) rather than replaced by nothing; false then.
  template <class T>
  static bool Set(std::string_view key, const T& t) {
    try {
      const std::string text = JsonUtil::SerializeObjToJson(t);
      if (text.empty()) {
        engine::Log::Error("PlayerPrefsUtil: " + std::string(key) + " was not written; the stored value is kept");
        return false;
      }
      Written(key);
      return engine::PlayerPrefs::SetString(key, text);
    } catch (const std::exception& e) {
      engine::Log::Error("PlayerPrefsUtil: " + std::string(key) + " was not written: " + e.what());
      return false;
    }
  }

  // `t` when absent; otherwise the value whose name, or decimal number, the stored text holds
  // (the default, with a warning, for any other text).
  template <class E>
  requires std::is_enum_v<E>
  static E GetEnum(std::string_view key, E t) {
    if (!Exists(key)) return t;
    const std::string text = GetString(key);
    if (const std::optional<E> named = EnumFromName<E>(StringUtil::Trim(text))) return *named;
    if (const std::optional<std::int64_t> number = StringUtil::TryParseInt64(text)) {
      using U = std::underlying_type_t<E>;
      if (*number >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
          *number <= static_cast<std::int64_t>(std::numeric_limits<U>::max()))
        return static_cast<E>(static_cast<U>(*number));
    }
    engine::Log::Warning("PlayerPrefsUtil: " + std::string(key) + " holds no value of the enumeration: " + text);
    return t;
  }
  // Stores the value's name (its decimal number when it has none).
  template <class E>
  requires std::is_enum_v<E>
  static void SetEnum(std::string_view key, E t) {
    if (const std::optional<std::string_view> name = EnumToName(t))
      SetString(key, *name);
    else
      SetString(key, std::to_string(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(t))));
  }

private:
  static void ReportUnreadable(std::string_view key, std::string_view text);
  // Logs an entry of the wrong kind under `key` (once until the key is written again).
  static void ReportWrongKind(std::string_view key, const engine::PrefsValue& value, const char* expected);
  // Forgets that `key` was reported: what is written now has the kind its reader expects.
  static void Written(std::string_view key);
};

}  // namespace Framework
