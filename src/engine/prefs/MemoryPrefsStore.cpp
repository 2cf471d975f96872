/*
 * Keeps the entries in an ordered map. The operations here hold one mutex from start to end and
 * hand out copies, so a result stays valid after another thread changes the map.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

std::optional<PrefsValue> MemoryPrefsStore::Read(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  const auto it = m_Entries.find(key);
  if (it == m_Entries.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefsStore::Write(std::string_view key, const PrefsValue& value) {
  std::lock_guard lock(m_Mutex);
  // The map's std::less<> lets a string_view be looked up directly; a string is built only for a
  // new key.
  const auto it = m_Entries.find(key);
  if (it == m_Entries.end())
    m_Entries.emplace(std::string(key), value);
  else
    it->second = value;
  return true;
}

bool MemoryPrefsStore::HasKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  return m_Entries.find(key) != m_Entries.end();
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  const auto it = m_Entries.find(key);
  if (it != m_Entries.end()) m_Entries.erase(it);
  // Deleting an absent key also counts as success.
  return true;
}

bool MemoryPrefsStore::DeleteAll() {
  std::lock_guard lock(m_Mutex);
  m_Entries.clear();
  return true;
}

std::vector<std::string> MemoryPrefsStore::Keys() {
  std::lock_guard lock(m_Mutex);
  std::vector<std::string> keys;
  keys.reserve(m_Entries.size());
  // Map order is already the byte order that Keys promises.
  for (const auto& [key, value] : m_Entries) keys.push_back(key);
  return keys;
}

}  // namespace engine
