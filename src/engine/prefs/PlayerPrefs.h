#pragma once

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The process-wide current preference store and shortcuts to it. The app installs the
// store on disk at start-up (SetStore(SqlitePrefsStore::OpenInDataFolder(...))); until then,
// and in every test that does not choose otherwise, the current store is an empty in-memory
// one. The store is swapped on the main thread only, before any saved module is read (the
// modules cache their records); its operations are thread-safe.
class PlayerPrefs {
public:
  // The current store.
  static PrefsStore& Store();
  // Makes `store` current (a fresh in-memory store when null); returns the previous one.
  static std::shared_ptr<PrefsStore> SetStore(std::shared_ptr<PrefsStore> store);

  // Whether the current store has `key`.
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  // Removes `key` from the current store.
  static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
  // Removes every key of the current store.
  static bool DeleteAll() { return Store().DeleteAll(); }
  // Folds the current store's log into its file (writes are durable already); the app calls
  // it on pause and on quit.
  static bool Save() { return Store().Save(); }
  // The string entry under `key`, else `defaultValue`.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) { return Store().GetString(key, defaultValue); }
  // Stores a string entry.
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  // The integer entry under `key`, else `defaultValue`.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  // Stores an integer entry.
  static bool SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
  // The float entry under `key`, else `defaultValue`.
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  // Stores a float entry.
  static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
};

}  // namespace engine
