/*
 * Helpers for SQLite database files: they test header fields, open and check connections, and
 * delete a database's files or move them aside. The file operations loop over kFileSet, so files
 * sharing the path are handled as one group. To set a database aside, get a tag from FreeAsideTag
 * and pass it to MoveAside.
 */
#include "engine/prefs/SqliteFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine::sqlite {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::uint32_t BigEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The header field has 16 bits, so the format writes 65536 as 1. Other sizes must be powers of
// two: 4096 & 4095 is 0, while 1000 & 999 is 992.
bool ValidPageSize(unsigned size) { return size == 1 || (size >= 512 && size <= 32768 && (size & (size - 1)) == 0); }

bool IsDamage(int code) {
  // Extended codes keep the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff is 11,
  // SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int code) {
  // sqlite3_errmsg reports on the connection's latest call, so describe a failure before using db
  // again.
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

// SQLite refuses such a file ("not a database", "unsupported file format") or may only read it
// (a write version it does not know), and none of them passes by itself.
std::string HeaderProblem(const std::string& path) {
  unsigned char h[100];
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t got = ::pread(fd, h, sizeof h, 0);
  ::close(fd);
  // An empty result means only that no problem was found; a new or short file without a full
  // header gives it too.
  if (got < static_cast<ssize_t>(sizeof h)) return {};
  // Sixteen bytes take in the text's closing zero byte, which the format requires.
  if (std::memcmp(h, "SQLite format 3", 16) != 0) return "the header does not start with the database format's text";
  const unsigned pageSize = static_cast<unsigned>(h[16]) << 8 | h[17];
  if (!ValidPageSize(pageSize)) return "the header gives page size " + std::to_string(pageSize);
  if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2)
    return "the header gives file format versions " + std::to_string(h[18]) + " (write) and " + std::to_string(h[19]) + " (read)";
  if (h[21] != 64 || h[22] != 32 || h[23] != 32) return "the header gives unknown payload fractions";
  // Zero passes, since a database with no content yet may hold it.
  if (const std::uint32_t schema = BigEndian32(h + 44); schema > 4)
    return "the header gives schema format " + std::to_string(schema) + " (unsupported file format)";
  if (const std::uint32_t encoding = BigEndian32(h + 56); encoding > 3) return "the header gives text encoding " + std::to_string(encoding);
  return {};
}

int Open(const std::string& path, const OpenOptions& options, sqlite3*& db) {
  db = nullptr;
  // Even a failed open usually leaves a handle in db, which the caller must close.
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | options.threading, options.vfs);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.busyTimeoutMs);
  return SQLITE_OK;
}

int Check(sqlite3* db, bool full, std::string& report) {
  report.clear();
  const int rc = sqlite3_exec(
      db, full ? "PRAGMA integrity_check" : "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (text.empty() && values[0] != nullptr) text = values[0];
        return 0;
      },
      &report, nullptr);
  // The report lists every bad page; its start says enough.
  std::replace(report.begin(), report.end(), '\n', ';');
  if (report.size() > 200) report = report.substr(0, 200) + "…";
  return rc;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as present.
  return fs::exists(fs::symlink_status(path, ec));
}

void RemoveFileSet(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : kFileSet) fs::remove(path + suffix, ec);
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::string FreeAsideTag(const std::string& path, const std::function<bool(const std::string& tag)>& alsoFree) {
  const std::string base = Timestamp();
  // When the plain time is taken, -1 is tried, then -2, until the names for all suffixes are free.
  for (int n = 0;; ++n) {
    const std::string tag = n == 0 ? base : base + "-" + std::to_string(n);
    bool free = !alsoFree || alsoFree(tag);
    for (const char* suffix : kFileSet) free = free && !Exists(path + kAsideSuffix + tag + suffix);
    if (free) return tag;
  }
}

bool MoveAside(const std::string& path, const std::string& tag, std::string& error,
               const std::function<void(const char* suffix)>& onMoved) {
  const std::string aside = path + kAsideSuffix + tag;
  std::error_code ec;
  for (const char* suffix : kFileSet) {
    const std::string from = path + suffix;
    if (!Exists(from)) continue;
    const std::string to = aside + suffix;
    // On POSIX, rename would silently replace an existing file.
    if (Exists(to)) {
      error = "cannot move " + from + " aside: " + to + " is in the way";
      return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
      error = "cannot move " + from + " aside: " + ec.message();
      // Files moved before a failure stay moved; onMoved has already named each one.
      return false;
    }
    if (onMoved) onMoved(suffix);
  }
  return true;
}

}  // namespace engine::sqlite
