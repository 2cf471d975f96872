// Fuzzes the preference store's file: the input is the database file as found on disk
// (damaged, foreign, truncated or a valid store). Opening must never crash or throw; every key
// it lists must read; a write must read back at once (from memory when the store cannot save);
// and when the store kept the file and saved the write, the written entry must still be there
// after closing and opening the folder again, beside every entry the first opening could read.
//
// The files live in a private folder under /dev/shm when it exists (the run is I/O bound).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("meowt-fuzz-prefs-" + std::to_string(getpid()));
  }();
  return folder;
}

void ClearFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  fs::create_directories(Folder(), ec);
}

// Equal values; a stored NaN counts as itself.
bool Same(const engine::PrefsValue& a, const engine::PrefsValue& b) {
  if (const float* x = std::get_if<float>(&a))
    if (const float* y = std::get_if<float>(&b)) return *x == *y || (*x != *x && *y != *y);
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ClearFolder();
  const std::string path = (Folder() / engine::SqlitePrefsStore::DefaultFileName).string();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::SqlitePrefsStore::Options options;
  options.busyTimeoutMs = 0;

  std::map<std::string, engine::PrefsValue> seen;
  bool onDisk = false;
  {
    std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::Open(path, options);
    if (!store) std::abort();
    onDisk = store->CanSave();
    for (const std::string& key : store->Keys()) {
      const std::optional<engine::PrefsValue> value = store->Read(key);
      if (!value) std::abort();  // a listed key reads
      seen.emplace(key, *value);
    }
    const engine::PrefsValue written = std::string("喵 fuzz");
    // A store that cannot save keeps the write for the run but promises nothing about the next.
    if (!store->Write("fuzz.written", written)) onDisk = false;
    const std::optional<engine::PrefsValue> back = store->Read("fuzz.written");
    if (!back || *back != written) std::abort();
    seen["fuzz.written"] = written;
    (void)store->Save();
  }
  if (onDisk) {
    std::unique_ptr<engine::PrefsStore> again = engine::SqlitePrefsStore::Open(path, options);
    if (!again->CanSave()) std::abort();  // our own file reopens
    for (const auto& [key, value] : seen) {
      const std::optional<engine::PrefsValue> back = again->Read(key);
      if (!back || !Same(*back, value)) std::abort();
    }
  }
  return 0;
}
