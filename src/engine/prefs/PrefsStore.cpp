/*
 * Typed getters over the backend's Read. The stored kind must match exactly and nothing is
 * converted, so GetFloat on an entry holding the integer 3 returns the default.
 */
#include "engine/prefs/PrefsStore.h"

namespace engine {

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::optional<PrefsValue> value = Read(key);
  if (value) {
    // The value is this call's own copy, so its text can be moved out.
    if (std::string* text = std::get_if<std::string>(&*value)) return std::move(*text);
  }
  return std::string(defaultValue);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  const std::optional<PrefsValue> value = Read(key);
  if (value) {
    if (const std::int32_t* number = std::get_if<std::int32_t>(&*value)) return *number;
  }
  return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
  const std::optional<PrefsValue> value = Read(key);
  if (value) {
    if (const float* number = std::get_if<float>(&*value)) return *number;
  }
  return defaultValue;
}

}  // namespace engine
