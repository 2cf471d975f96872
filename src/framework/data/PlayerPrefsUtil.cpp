/*
 * Converts typed values to preference-store entries and back. The bool, decimal, date-time, list
 * and dictionary readers go through GetString and share its fallback and its logging, while GetInt
 * and GetFloat read the store's own number entries. A set of reported keys links reading and
 * writing: a read that finds the wrong kind adds the key, and the setters take it out through
 * Written, so a later mismatch is logged again.
 */
#include "framework/data/PlayerPrefsUtil.h"

#include <charconv>
#include <cmath>
#include <set>

namespace Framework {

namespace {

// The keys whose entry of the wrong kind has been logged in this run (main thread).
std::set<std::string, std::less<>>& ReportedKeys() {
  // Allocated once and not deleted, so it stays usable while other statics are destroyed at exit.
  // The transparent comparator lets find take a string_view without building a string.
  static auto* keys = new std::set<std::string, std::less<>>();
  return *keys;
}

}  // namespace

std::string PlayerPrefsUtil::GetString(std::string_view key, std::string_view defaultStr) {
  std::optional<engine::PrefsValue> value = engine::PlayerPrefs::Store().Read(key);
  if (!value) return std::string(defaultStr);
  if (std::string* text = std::get_if<std::string>(&*value)) return std::move(*text);
  ReportWrongKind(key, *value, "text");
  return std::string(defaultStr);
}

std::int32_t PlayerPrefsUtil::GetInt(std::string_view key, std::int32_t defaultNum) {
  const std::optional<engine::PrefsValue> value = engine::PlayerPrefs::Store().Read(key);
  if (!value) return defaultNum;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&*value)) return *number;
  ReportWrongKind(key, *value, "an integer");
  return defaultNum;
}

float PlayerPrefsUtil::GetFloat(std::string_view key, float defaultNum) {
  const std::optional<engine::PrefsValue> value = engine::PlayerPrefs::Store().Read(key);
  if (!value) return defaultNum;
  if (const float* number = std::get_if<float>(&*value)) return *number;
  ReportWrongKind(key, *value, "a float");
  return defaultNum;
}

void PlayerPrefsUtil::ReportWrongKind(std::string_view key, const engine::PrefsValue& value, const char* expected) {
  // The second member is false when the key was already in the set, so repeated reads of one bad
  // entry log a single line.
  if (!ReportedKeys().emplace(key).second) return;
  std::string held;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    constexpr std::size_t kShown = 2000;
    held = "text: " + text->substr(0, kShown) + (text->size() > kShown ? "…" : "");
  } else if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
    held = "an integer: " + std::to_string(*number);
  } else {
    // std::get throws on a value that is not a float, so a new kind in PrefsValue needs its own
    // branch above.
    held = "a float: " + FormatDecimal(static_cast<double>(std::get<float>(value)));
  }
  engine::Log::Error("PlayerPrefsUtil: the entry under " + std::string(key) + " is not " + expected +
                     " and reads as the default; it holds " + held);
}

void PlayerPrefsUtil::Written(std::string_view key) {
  std::set<std::string, std::less<>>& keys = ReportedKeys();
  if (keys.empty()) return;
  if (const auto it = keys.find(key); it != keys.end()) keys.erase(it);
}

// Text other than "1" reads as false even when the default is true; the default counts only when
// GetString falls back to it.
bool PlayerPrefsUtil::GetBool(std::string_view key, bool value) { return GetString(key, value ? "1" : "0") == "1"; }

void PlayerPrefsUtil::SetBool(std::string_view key, bool value) { SetString(key, value ? "1" : "0"); }

std::string PlayerPrefsUtil::FormatDecimal(double value) {
  // Infinities and NaN have no plain decimal text and become "0". This also applies to a default
  // passed to GetDecimal, because it is formatted here first.
  if (!std::isfinite(value)) return "0";
  // The longest fixed text of a double is about 327 characters (sign, "0." and 324 decimals), so
  // the conversion fits and its error code needs no check.
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, result.ptr);
}

double PlayerPrefsUtil::GetDecimal(std::string_view key, double defaultValue) {
  // The default takes the same path as stored text. to_chars writes the shortest text that reads
  // back as the same double, so a finite default comes back unchanged.
  const std::string text = StringUtil::Trim(GetString(key, FormatDecimal(defaultValue)));
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // The whole text has to be one plain number: "12.5abc" stops before the end, and so does "1e5"
  // because the fixed format takes no exponent. Both give the default.
  if (result.ec != std::errc() || result.ptr != end) return defaultValue;
  return value;
}

void PlayerPrefsUtil::SetDecimal(std::string_view key, double value) { SetString(key, FormatDecimal(value)); }

engine::DateTime PlayerPrefsUtil::GetDateTime(std::string_view key, engine::DateTime defaultDateTime) {
  if (!Exists(key)) return defaultDateTime;
  const std::optional<std::int64_t> ticks = StringUtil::TryParseInt64(GetString(key));
  if (!ticks) return defaultDateTime;
  // Ticks outside the date-time range cannot come from SetDateTime; treat them as unreadable.
  return engine::DateTime::FromTicksChecked(*ticks).value_or(defaultDateTime);
}

void PlayerPrefsUtil::SetDateTime(std::string_view key, engine::DateTime defaultDateTime) {
  SetString(key, std::to_string(defaultDateTime.Ticks()));
}

std::vector<std::string> PlayerPrefsUtil::GetStringList(std::string_view key) {
  return StringUtil::Split(GetString(key), std::string_view(&s_listSeparator, 1), true);
}

void PlayerPrefsUtil::SetStringList(std::string_view key, const std::vector<std::string>& list) {
  // Elements are not escaped: {"a,b", ""} is stored as "a,b," and reads back as the two elements a
  // and b.
  SetString(key, StringUtil::Join(list, std::string_view(&s_listSeparator, 1)));
}

// Unreadable pieces are skipped without a gap, so "1,x,3" gives 1 and 3 and later positions move
// up.
std::vector<std::int32_t> PlayerPrefsUtil::GetIntList(std::string_view key) {
  std::vector<std::int32_t> numbers;
  for (const std::string& piece : GetStringList(key))
    if (const std::optional<std::int32_t> number = StringUtil::TryParseInt32(piece)) numbers.push_back(*number);
  return numbers;
}

void PlayerPrefsUtil::SetIntList(std::string_view key, const std::vector<std::int32_t>& list) {
  std::vector<std::string> pieces;
  pieces.reserve(list.size());
  for (const std::int32_t number : list) pieces.push_back(std::to_string(number));
  SetStringList(key, pieces);
}

std::map<std::int32_t, std::int32_t> PlayerPrefsUtil::GetDic(std::string_view key) {
  std::map<std::int32_t, std::int32_t> dic;
  if (!Exists(key)) return dic;
  for (const std::string& element : GetStringList(key)) {
    // "3_7_9" gives the pair 3 and 7, while "_5" leaves one piece and is skipped.
    const std::vector<std::string> pieces = StringUtil::Split(element, "_", true);
    if (pieces.size() < 2) continue;
    const std::optional<std::int32_t> first = StringUtil::TryParseInt32(pieces[0]);
    const std::optional<std::int32_t> second = StringUtil::TryParseInt32(pieces[1]);
    if (first && second) dic.emplace(*first, *second);
  }
  return dic;
}

void PlayerPrefsUtil::ReportUnreadable(std::string_view key, std::string_view text) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\n' || trimmed.front() == '\r' || trimmed.front() == '\t'))
    trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == '\t'))
    trimmed.remove_suffix(1);
  if (trimmed.empty() || trimmed == "null") return;  // deliberately no record, not damage
  constexpr std::size_t kShown = 2000;
  // Logs the text as stored, not the trimmed view, cut after 2000 bytes.
  engine::Log::Error("PlayerPrefsUtil: the record under " + std::string(key) +
                     " cannot be read; stored text: " + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "…" : ""));
}

}  // namespace Framework
