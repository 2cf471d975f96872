#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
// A file that SQLite cannot use as this store (corrupt, not a database, a header SQLite
// refuses or may only read, a schema that is not this store's) is replaced: the readable
// entries are copied into a side file that is committed and synced first, and only then is
// the old file (with its log) renamed aside with a timestamp and the side file renamed into
// place, so a kill at any moment leaves either the old file (the repair runs again) or the
// repaired one. The entries are read from the file as it is, else from a private copy whose
// header is set right. A moved-aside file is never changed or deleted, and the log names it.
//
// Any other failure (busy, I/O error, a read-only folder, a full disk, cannot open,
// permission) leaves the file alone. Opening retries it a few times; a write retries it and,
// when it lasts, the store keeps its entries in memory for the run (CanSave() is false, the
// write returns false), starting from what the file holds. While every entry of the file could
// be read, the changes made since are written to the file as soon as it takes writes again
// (tried at the next write after Options::retryIntervalMs, and on every Save()); a file that
// could not be read whole is never written in that run, so an unread save is not replaced.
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
    // While the entries are kept in memory, how long after a failed try a write tries the
    // file again (Save() always tries).
    int retryIntervalMs = 2000;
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
  // False while the entries are kept in memory because the file cannot be written (or used).
  bool CanSave() override;

  // The database file.
  const std::string& Path() const { return m_Path; }

private:
  using Rows = std::map<std::string, PrefsValue, std::less<>>;
  // What the run changed while the entries were kept in memory: a value, or nothing for a
  // deleted key.
  using Changes = std::map<std::string, std::optional<PrefsValue>, std::less<>>;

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
  // One change (`key` null: every key deleted; `value` nothing: the key deleted) run on the
  // file by `run`, or kept in memory while the file cannot take it; true when it reached the
  // file.
  template <class Run>
  bool Change(const char* what, const std::string_view* key, const std::optional<PrefsValue>& value, Run&& run);
  // Replaces the damaged or foreign file by a copy of its readable entries (see the class
  // comment); on failure the store falls back to memory. False when it did.
  bool Repair(const std::string& reason);
  // Writes `rows` into a new database at `file`, committed and synced.
  bool BuildSideFile(const std::string& file, const Rows& rows, std::string& error);
  // Moves what is left of the old file set to the aside names of `tag` and the copy of that
  // tag into place; repeatable from wherever a kill stopped it.
  bool FinishRepair(const std::string& tag, std::string& aside, std::string& error);
  // Completes a repair whose copy was ready when the process ended; `ready` names that copy.
  bool FinishInterruptedRepair(std::string& error, std::string& ready);
  // Reports a repair step to Options::repairStep.
  void Step(std::string_view name) const;
  // Keeps the entries in memory from now on, starting from `rows`; `complete` says they are
  // everything the file held, which lets the changes reach the file later.
  void FallBackToMemory(Rows rows, bool complete, const std::string& why);
  // After a write that failed for good on the open file: every entry read through the open
  // connection goes to memory; the caller then applies its change there.
  void KeepInMemoryAfterFailedWrite(const std::string& problem);
  // Records one change made in memory (every key deleted when `key` is null) and tries the
  // file again when it is time; true when the change reached the file.
  bool RecordChange(const std::string_view* key, std::optional<PrefsValue> value);
  // Writes the changes kept in memory into the file in one transaction and goes back to it;
  // false (and still in memory) when the file does not take them yet.
  bool TryWriteBack(bool now);

  std::string m_Path;
  Options m_Options;
  std::recursive_mutex m_Mutex;
  bool m_Repairing = false;
  int m_LastCode = 0;
  std::unique_ptr<MemoryPrefsStore> m_Fallback;
  // While in memory: whether its entries were the whole file, what changed since, whether
  // everything was deleted first, and when the file may next be tried.
  bool m_FallbackComplete = false;
  Changes m_Changes;
  bool m_ChangesClearFirst = false;
  std::int64_t m_NextTryMs = 0;
  sqlite3* m_Db = nullptr;
  sqlite3_stmt* m_Select = nullptr;
  sqlite3_stmt* m_Upsert = nullptr;
  sqlite3_stmt* m_Delete = nullptr;
  sqlite3_stmt* m_DeleteAll = nullptr;
  sqlite3_stmt* m_Exists = nullptr;
  sqlite3_stmt* m_Keys = nullptr;
};

}  // namespace engine
