#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryPrefsStore;

// The preference store on disk: one SQLite database in WAL mode, one table of entries.
// Every write is its own transaction, committed before the call returns, so a process that is
// killed loses nothing it had written; Save() (run after opening, on pause and on quit) folds
// the log back so the database file alone holds every entry.
//
// Only a file that SQLite reports as corrupt or not a database, or whose schema is not this
// store's, is replaced: the readable entries are copied into a side file that is committed
// and synced first, and only then is the old file (with its log) renamed aside with a
// timestamp and the side file renamed into place, so a kill at any moment leaves either the
// old file (the repair runs again) or the repaired one. A moved-aside file is never changed
// or deleted, and the log names it. Any other failure (busy, I/O error, read-only, cannot
// open, permission) is retried a few times and then reported, leaving the file alone: Open()
// hands back an in-memory store for the run, and an operation on an open store returns false.
// Opening never fails and never throws.
class SqlitePrefsStore final : public PrefsStore {
public:
  // How the store trades durability for speed, and the hooks tests use.
  struct Options {
    // Flush the log to the device on every commit (survives power loss, costs an fsync per
    // write). Off: a commit survives the process being killed, which is what the game needs.
    bool syncEveryWrite = false;
    // How long a statement waits for another connection's lock before it gives up.
    int busyTimeoutMs = 2000;
    // The SQLite VFS the files are opened through; null for the default (tests inject faults).
    const char* vfs = nullptr;
    // Called with the name of each step a repair reaches, in order (tests stop the process
    // there to prove that every step is safe to be killed at).
    std::function<void(std::string_view step)> repairStep;
  };

  // The file name used inside the data folder.
  static constexpr const char* DefaultFileName = "prefs.sqlite3";

  // Opens (creating as needed) the store in the file `path`, finishing an interrupted repair
  // and repairing as described above.
  static std::unique_ptr<PrefsStore> Open(const std::string& path, const Options& options);
  // Opens the store with the default options.
  static std::unique_ptr<PrefsStore> Open(const std::string& path) { return Open(path, Options{}); }
  // Opens DefaultFileName in the app's data folder (Application::PersistentDataPath()).
  static std::unique_ptr<PrefsStore> OpenInDataFolder(const Options& options);

  // Folds the log into the file and closes it.
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  std::optional<PrefsValue> Read(std::string_view key) override;
  bool Write(std::string_view key, const PrefsValue& value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  // Copies the write-ahead log into the database file and empties the log, so the file alone
  // holds every entry (a backup of it is complete, and no stale log can be replayed over it).
  // True when done or when another connection's reader makes it wait for a later call.
  bool Save() override;
  std::vector<std::string> Keys() override;

  // The database file.
  const std::string& Path() const { return m_Path; }

private:
  using Rows = std::map<std::string, PrefsValue, std::less<>>;

  // What opening the file found.
  enum class Verdict { Ok, Damaged, Foreign, Transient };

  SqlitePrefsStore(std::string path, const Options& options);

  Verdict Connect(std::string& error);
  void Disconnect();
  // Closes the connection without folding the log into the file: used for files that are
  // about to be moved aside, which must stay exactly as they were.
  void DisconnectUntouched();
  bool Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error);
  // Runs one statement under the failure policy: damage repairs the file and runs it once
  // more, other failures are retried a few times; false when it did not succeed.
  template <class Run>
  bool Execute(const char* what, Run&& run);
  // Replaces the damaged or foreign file by a copy of its readable entries (see the class
  // comment); on failure the store falls back to memory. False when it did.
  bool Repair(const std::string& reason);
  // Writes `rows` into a new database at `file`, committed and synced.
  bool BuildSideFile(const std::string& file, const Rows& rows, std::string& error);
  // Moves what is left of the old file set to the aside names of `tag` and the copy of that
  // tag into place; repeatable from wherever a kill stopped it.
  bool FinishRepair(const std::string& tag, std::string& aside, std::string& error);
  // Completes a repair whose copy was ready when the process ended.
  bool FinishInterruptedRepair(std::string& error);
  // Reports a repair step to Options::repairStep.
  void Step(std::string_view name) const;
  // Gives up on the file for the rest of the run: later operations go to memory.
  void FallBackToMemory(Rows rows, const std::string& why);

  std::string m_Path;
  Options m_Options;
  std::recursive_mutex m_Mutex;
  bool m_Repairing = false;
  int m_LastCode = 0;
  std::unique_ptr<MemoryPrefsStore> m_Fallback;
  sqlite3* m_Db = nullptr;
  sqlite3_stmt* m_Select = nullptr;
  sqlite3_stmt* m_Upsert = nullptr;
  sqlite3_stmt* m_Delete = nullptr;
  sqlite3_stmt* m_DeleteAll = nullptr;
  sqlite3_stmt* m_Exists = nullptr;
  sqlite3_stmt* m_Keys = nullptr;
};

}  // namespace engine
