#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;

// What both SQLite stores (the preference store here and the local game platform's database)
// do the same way with a database file: open it, judge whether it is damaged (its header by
// the file format's rules, then SQLite's own check), and move a damaged file aside with the
// files SQLite keeps beside it.
namespace engine::sqlite {

// A database file and the files SQLite keeps beside it: they belong together.
inline constexpr const char* kFileSet[] = {"", "-wal", "-shm", "-journal"};
// Moved-aside files are named `<file>.corrupt-<tag>`.
inline constexpr const char* kAsideSuffix = ".corrupt-";

// The result codes that say the file itself is broken (extended codes reduced to their
// primary code); everything else may pass.
bool IsDamage(int code);
// SQLite's message for `code` (the connection's own when there is one) and the code.
std::string Describe(sqlite3* db, int code);

// What is wrong with the 100-byte header of the database file at `path` by the rules of the
// file format, or nothing (also for a missing or shorter file, which SQLite judges itself).
std::string HeaderProblem(const std::string& path);
// The header's fields: a 4-byte big-endian number at `p`; whether a page size is one the format allows.
std::uint32_t BigEndian32(const unsigned char* p);
bool ValidPageSize(unsigned size);

struct OpenOptions {
  int busyTimeoutMs = 0;
  int threading = 0;  // SQLITE_OPEN_NOMUTEX or SQLITE_OPEN_FULLMUTEX; 0: SQLite's default
  const char* vfs = nullptr;
};
// Opens (or creates) `path` for reading and writing with extended result codes and the busy
// timeout set. On failure `db` may still hold a connection (for its message); close it.
int Open(const std::string& path, const OpenOptions& options, sqlite3*& db);

// Runs SQLite's check ("integrity_check" when `full`, else "quick_check"): `report` is "ok" or
// the start of what it found, on one line.
int Check(sqlite3* db, bool full, std::string& report);

bool Exists(const std::string& path);
void RemoveFileSet(const std::string& path);
// The local time as used in the names of moved-aside files ("20270105-013000").
std::string Timestamp();
// A tag from the time stamp that names no moved-aside file of `path` yet (and for which
// `alsoFree`, when given, holds).
std::string FreeAsideTag(const std::string& path, const std::function<bool(const std::string& tag)>& alsoFree = {});

// Moves `path` and each file beside it to `path + kAsideSuffix + tag` (and its suffix), main
// file first; `onMoved` is called after each. Stops at the first file that cannot move (or
// whose new name is taken) with `error` set; the files moved so far stay moved.
bool MoveAside(const std::string& path, const std::string& tag, std::string& error,
               const std::function<void(const char* suffix)>& onMoved = {});

}  // namespace engine::sqlite
