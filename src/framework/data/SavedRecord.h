#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/data/PlayerPrefsUtil.h"

namespace Framework {

// The saved-module pattern for one record under one preference key: a lazily loaded cache,
// a default factory, a setter that writes the whole record through at once and an update
// that changes the record in place and sets it back. Modules own one as a function-local
// static, for example:
//   static SavedRecord<SettingState>& Record() {
//     static SavedRecord<SettingState> record(GameDefine::SettingState, &GetDefaultSettingState);
//     return record;
//   }
// A record of the cloud archive passes an `afterWrite` hook that logs its line and marks the
// archive dirty. Main thread only.
template <class T>
class SavedRecord {
public:
  using Factory = T (*)();
  using AfterWrite = std::function<void()>;
  using OnLoad = std::function<void(T&)>;

  // A record kept under `key`, built by `makeDefault` while the store has none. `onLoad`, when
  // given, brings a record read from the store into range before it is cached (it logs what
  // it changes; nothing is written until the next change).
  SavedRecord(std::string_view key, Factory makeDefault, AfterWrite afterWrite = {}, OnLoad onLoad = {})
      : m_Key(key), m_MakeDefault(makeDefault), m_AfterWrite(std::move(afterWrite)), m_OnLoad(std::move(onLoad)) {}

  // The cached record. The first read loads it from the store, or takes the default when the
  // key is absent (the default is not written until the first change). When the stored text
  // cannot be read, the default is returned without caching, so the next read tries again;
  // while the stored text stays the same damaged text it is not parsed (nor reported) again.
  const T& Get() {
    if (m_Cache) return *m_Cache;
    if (m_Fallback && PlayerPrefsUtil::GetString(m_Key) == m_UnreadableText) return *m_Fallback;
    std::optional<T> loaded = PlayerPrefsUtil::Get<T>(m_Key, m_MakeDefault());
    if (loaded) {
      m_Fallback.reset();
      if (m_OnLoad) m_OnLoad(*loaded);
      m_Cache = std::move(loaded);
      return *m_Cache;
    }
    m_UnreadableText = PlayerPrefsUtil::GetString(m_Key);
    m_Fallback = m_MakeDefault();
    return *m_Fallback;
  }
  // Caches `value`, stores it as JSON, then runs the after-write hook.
  void Set(T value) {
    m_Cache = std::move(value);
    PlayerPrefsUtil::Set(m_Key, *m_Cache);
    if (m_AfterWrite) m_AfterWrite();
  }
  // Gets the record, lets `updateAction` (when given) change it, and sets it: one full write.
  void Update(const std::function<void(T&)>& updateAction) {
    T record = Get();
    if (updateAction) updateAction(record);
    Set(std::move(record));
  }
  // Whether a record is cached.
  bool IsCached() const { return m_Cache.has_value(); }
  // Forgets the cached record (tests, and after the store was cleared).
  void ForgetCache() {
    m_Cache.reset();
    m_Fallback.reset();
    m_UnreadableText.clear();
  }
  // The preference key.
  std::string_view Key() const { return m_Key; }

private:
  std::string m_Key;
  Factory m_MakeDefault;
  AfterWrite m_AfterWrite;
  OnLoad m_OnLoad;
  std::optional<T> m_Cache;
  std::optional<T> m_Fallback;
  std::string m_UnreadableText;
};

}  // namespace Framework
