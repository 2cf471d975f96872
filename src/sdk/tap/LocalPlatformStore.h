#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/tap/TapTypes.h"

struct sqlite3;

namespace sdk {

// The local game platform's own database: accounts, the remembered login, cloud archives,
// scores, achievement steps, follows and messages, in one SQLite file inside the platform
// folder. Several processes may share the folder (two installs acting as two devices of one
// account): the file runs in WAL mode, waits for other writers' locks, and every change is
// one transaction. All SQL is parameterised; text fields are stored as byte strings, so any
// bytes round-trip. A file that is not a database or fails its integrity check is renamed
// aside and a fresh one started; a database of another program is left untouched and the
// platform keeps its data in memory for the run; both with an error log line. Owned by
// LocalGamePlatform; thread-safe.
class LocalPlatformStore {
public:
  // The database's file name inside the platform folder.
  static constexpr const char* kFileName = "platform.sqlite3";

  // One account row.
  struct AccountRow {
    std::int64_t id = 0;
    TapAccount account;
  };
  // One archive row without its file and cover bytes.
  struct ArchiveRow {
    std::int64_t accountId = 0;
    TapArchive archive;
  };
  // One score row.
  struct ScoreRow {
    std::int64_t accountId = 0;
    std::int64_t score = 0;
  };
  // One follower of an account.
  struct FollowerRow {
    std::int64_t accountId = 0;
    bool seen = false;
  };
  // The messages one sender sent an account: the latest text and how many are unread.
  struct ConversationRow {
    std::int64_t senderId = 0;
    std::string lastText;
    int unread = 0;
  };
  // How a board folds a new score into the stored one.
  enum class ScoreMode { Highest, Sum };

  // Opens (creating as needed) the database in `folder`, repairing or falling back as above.
  LocalPlatformStore(const std::string& folder, int busyTimeoutMs);
  ~LocalPlatformStore();
  LocalPlatformStore(const LocalPlatformStore&) = delete;
  LocalPlatformStore& operator=(const LocalPlatformStore&) = delete;

  // Whether the data lives in the file (false after a fall-back to memory).
  bool IsPersistent() const { return m_Persistent; }
  // The database file's path.
  const std::string& Path() const { return m_Path; }

  // Every account, oldest first.
  std::vector<AccountRow> Accounts();
  // The account with `id`.
  std::optional<AccountRow> FindAccount(std::int64_t id);
  // The account whose union id is `unionId`.
  std::optional<AccountRow> FindAccountByUnionId(const std::string& unionId);
  // The account whose open id is `openId`.
  std::optional<AccountRow> FindAccountByOpenId(const std::string& openId);
  // The account named `name`, created (with fresh random open and union ids) when none is;
  // nothing when the database or the random source fails.
  std::optional<AccountRow> FindOrCreateAccount(const std::string& name);

  // The account remembered as logged in, if any.
  std::optional<std::int64_t> SessionAccount();
  // Remembers `accountId` as logged in (nothing: logged out); false on failure.
  bool SetSessionAccount(std::optional<std::int64_t> accountId);

  // The account's archives, most recently changed first.
  std::vector<ArchiveRow> Archives(std::int64_t accountId);
  // The account's archive `uuid`.
  std::optional<ArchiveRow> FindArchive(std::int64_t accountId, const std::string& uuid);
  // Stores a new archive (fresh uuid and file id); the stored row, or nothing on failure.
  std::optional<ArchiveRow> InsertArchive(std::int64_t accountId, const TapArchiveMetadata& metadata, const std::string& data,
                                          const std::string& cover);
  // Replaces the archive's metadata, file and cover (a fresh file id); nothing when absent.
  std::optional<ArchiveRow> UpdateArchive(std::int64_t accountId, const std::string& uuid, const TapArchiveMetadata& metadata,
                                          const std::string& data, const std::string& cover);
  // Removes the archive; false when absent or on failure.
  bool DeleteArchive(std::int64_t accountId, const std::string& uuid);
  // The archive's file (`cover` false) or cover (`cover` true) when the file id matches.
  std::optional<std::string> ReadArchiveBytes(std::int64_t accountId, const std::string& uuid, const std::string& fileId, bool cover);

  // Takes the account's upload slot at `now` (seconds of a clock every process on the folder
  // shares): true, with the slot stamped, when the account's last stamp is `interval` or more
  // seconds before `now` (or none, or later than `now`: a clock set back); false when the
  // slot is taken or on failure. One write transaction, so two processes cannot both take it.
  bool TakeUploadSlot(std::int64_t accountId, double now, double interval);

  // Folds `score` into the account's score on `board`; false on failure.
  bool SubmitScore(const std::string& board, std::int64_t accountId, std::int64_t score, ScoreMode mode);
  // The board's scores, best first (ties: the earlier score first).
  std::vector<ScoreRow> Scores(const std::string& board);

  // The account's steps and unlocked flag on `achievementId` (0, false when none).
  std::pair<std::int32_t, bool> AchievementSteps(std::int64_t accountId, const std::string& achievementId);
  // Stores the account's steps and unlocked flag; false on failure.
  bool SetAchievementSteps(std::int64_t accountId, const std::string& achievementId, std::int32_t steps, bool unlocked);

  // Makes `follower` follow `followee` (an unseen new fan of `followee`); false on failure.
  bool Follow(std::int64_t follower, std::int64_t followee);
  // The accounts that follow `accountId` and whom it follows back.
  std::vector<std::int64_t> Friends(std::int64_t accountId);
  // Followers of `accountId` it has not seen yet.
  int NewFansCount(std::int64_t accountId);
  // The followers of `accountId`, newest first.
  std::vector<FollowerRow> Followers(std::int64_t accountId);
  // The conversations of `accountId`, the latest message first.
  std::vector<ConversationRow> Conversations(std::int64_t accountId);
  // Marks every follower of `accountId` as seen.
  bool MarkFansSeen(std::int64_t accountId);
  // Stores a message from `from` to `to`, unread; false on failure.
  bool PostMessage(std::int64_t from, std::int64_t to, const std::string& text);
  // Unread messages to `accountId`.
  int UnreadMessageCount(std::int64_t accountId);
  // Marks every message to `accountId` as read.
  bool MarkMessagesRead(std::int64_t accountId);

  // `bytes` random bytes as lower-case hex from the system's CSPRNG; empty on failure.
  static std::string RandomHex(int bytes);

private:
  bool OpenFile(std::string& error, bool& damaged, bool& foreign);
  bool OpenMemory();
  bool CreateSchema();
  void Close();

  std::string m_Path;
  int m_BusyTimeoutMs;
  bool m_Persistent = false;
  std::recursive_mutex m_Mutex;
  sqlite3* m_Db = nullptr;
};

}  // namespace sdk
