#pragma once

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace meowt_test {

// Gives one test a fresh, empty in-memory preference store and puts the previous store back.
class PrefsTestScope {
public:
  PrefsTestScope() : m_Store(std::make_shared<engine::MemoryPrefsStore>()), m_Previous(engine::PlayerPrefs::SetStore(m_Store)) {}
  ~PrefsTestScope() { engine::PlayerPrefs::SetStore(m_Previous); }
  PrefsTestScope(const PrefsTestScope&) = delete;
  PrefsTestScope& operator=(const PrefsTestScope&) = delete;
  // The store the test writes to.
  engine::MemoryPrefsStore& Store() { return *m_Store; }

private:
  std::shared_ptr<engine::MemoryPrefsStore> m_Store;
  std::shared_ptr<engine::PrefsStore> m_Previous;
};

// A fresh folder under the system's temporary folder, removed with its contents afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "meowt-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Sets the process's time zone (a POSIX TZ text such as "CST-8") for one test.
class TimeZoneScope {
public:
  explicit TimeZoneScope(const char* tz) {
    if (const char* old = getenv("TZ")) m_Old = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (m_Old)
      setenv("TZ", m_Old->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
  std::optional<std::string> m_Old;
};

}  // namespace meowt_test
