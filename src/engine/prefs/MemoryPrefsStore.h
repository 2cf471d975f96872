#pragma once

#include <map>
#include <mutex>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// A preference store that lives in memory only: the default current store, so tests never
// touch the disk unless they choose to, and the fallback when no file can be used.
class MemoryPrefsStore final : public PrefsStore {
public:
  MemoryPrefsStore() = default;
  // A store that starts with the given entries.
  explicit MemoryPrefsStore(std::map<std::string, PrefsValue, std::less<>> entries) : m_Entries(std::move(entries)) {}

  std::optional<PrefsValue> Read(std::string_view key) override;
  bool Write(std::string_view key, const PrefsValue& value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Save() override { return true; }
  std::vector<std::string> Keys() override;

private:
  std::mutex m_Mutex;
  std::map<std::string, PrefsValue, std::less<>> m_Entries;
};

}  // namespace engine
