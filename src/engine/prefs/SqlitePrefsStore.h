#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite database in WAL mode, one table of entries.
// Every write is its own transaction, committed before the call returns, so a process that is
// killed loses nothing it had written. A database file that cannot be read (not a database,
// corrupt, the wrong shape, not openable) is renamed aside with a timestamp, the entries that
// can still be read are carried over, and a fresh file is started, with an error log. When no
// file can be used at all, Open() hands back an in-memory store instead (again with an error
// log), so opening never fails and never throws.
class SqlitePrefsStore final : public PrefsStore {
public:
  // How the store trades durability for speed.
  struct Options {
    // Flush the log to the device on every commit (survives power loss, costs an fsync per
    // write). Off: a commit survives the process being killed, which is what the game needs.
    bool syncEveryWrite = false;
    // How long a write waits for another connection's lock before it gives up.
    int busyTimeoutMs = 2000;
  };

  // The file name used inside the data folder.
  static constexpr const char* DefaultFileName = "prefs.sqlite3";

  // Opens (creating as needed) the store in the file `path`, repairing as described above.
  static std::unique_ptr<PrefsStore> Open(const std::string& path, const Options& options);
  // Opens the store with the default options.
  static std::unique_ptr<PrefsStore> Open(const std::string& path) { return Open(path, Options{}); }
  // Opens DefaultFileName in the app's data folder (Application::PersistentDataPath()).
  static std::unique_ptr<PrefsStore> OpenInDataFolder(const Options& options);

  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  std::optional<PrefsValue> Read(std::string_view key) override;
  bool Write(std::string_view key, const PrefsValue& value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  // Folds the write-ahead log back into the database file.
  bool Save() override;
  std::vector<std::string> Keys() override;

  // The database file.
  const std::string& Path() const { return m_Path; }

private:
  enum class ConnectResult { Ok, Unusable, Unavailable };

  SqlitePrefsStore(std::string path, const Options& options) : m_Path(std::move(path)), m_Options(options) {}

  ConnectResult Connect(std::string& error);
  void Disconnect();
  bool Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error);
  // Logs a failed step and, when the file turned out to be damaged, repairs it; true when
  // the caller should try its statement once more.
  bool HandleFailure(int code, const char* what);
  bool Repair(const std::string& reason);
  bool RunWrite(sqlite3_stmt* statement, const char* what);

  std::string m_Path;
  Options m_Options;
  std::recursive_mutex m_Mutex;
  bool m_Repairing = false;
  sqlite3* m_Db = nullptr;
  sqlite3_stmt* m_Select = nullptr;
  sqlite3_stmt* m_Upsert = nullptr;
  sqlite3_stmt* m_Delete = nullptr;
  sqlite3_stmt* m_DeleteAll = nullptr;
  sqlite3_stmt* m_Exists = nullptr;
  sqlite3_stmt* m_Keys = nullptr;
};

}  // namespace engine
