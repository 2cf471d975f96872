#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine {

// A persistent map from case-sensitive string keys to string, integer or float entries.
// Each write takes effect at once and, for a backend on disk, is durable when the call
// returns. Failures are logged and reported by a false result; nothing throws.
// Implementations are safe to call from any thread; the game calls them from the main thread.
class PrefsStore {
public:
  virtual ~PrefsStore() = default;

  // The entry stored under `key`, or nothing when the key is absent or cannot be read.
  virtual std::optional<PrefsValue> Read(std::string_view key) = 0;
  // Stores `value` under `key`, replacing any entry of any kind.
  virtual bool Write(std::string_view key, const PrefsValue& value) = 0;
  // Whether an entry exists under `key`.
  virtual bool HasKey(std::string_view key) = 0;
  // Removes the entry under `key` (no effect when absent).
  virtual bool DeleteKey(std::string_view key) = 0;
  // Removes every entry.
  virtual bool DeleteAll() = 0;
  // Folds what the backend keeps beside its main file into it (the file store's log), so the
  // file alone holds every entry; writes are durable already. The app calls it on pause and
  // quit.
  virtual bool Save() = 0;
  // Every key, in byte order (diagnostics and tests).
  virtual std::vector<std::string> Keys() = 0;
  // Whether writes reach the backend's durable storage now; false while a file backend keeps
  // its entries in memory (a read-only folder, a full disk, a file it cannot use), which the
  // game tells the player.
  virtual bool CanSave() { return true; }

  // The string entry under `key`; `defaultValue` when absent or of another kind.
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // The integer entry under `key`; `defaultValue` when absent or of another kind.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  // The float entry under `key`; `defaultValue` when absent or of another kind.
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // Stores a string entry.
  bool SetString(std::string_view key, std::string_view value) { return Write(key, PrefsValue(std::string(value))); }
  // Stores an integer entry.
  bool SetInt(std::string_view key, std::int32_t value) { return Write(key, PrefsValue(value)); }
  // Stores a float entry.
  bool SetFloat(std::string_view key, float value) { return Write(key, PrefsValue(value)); }
};

}  // namespace engine
