#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace meowt::test {

// A SQLite VFS over the default one that makes chosen calls fail with chosen result codes,
// for the preference store's handling of errors that do not mean a damaged file. Pass Name()
// as SqlitePrefsStore::Options::vfs. One instance at a time; main thread.
class FaultVfs {
public:
  // What fails, and how often; a code of 0 lets the call through.
  struct Faults {
    int open = 0;           // opening the database file itself
    int read = 0;           // reading any file
    int write = 0;          // writing any file
    int lock = 0;           // taking a lock on any file
    bool readOnly = false;  // the database file opens read-only whatever is asked
    int openOthers = 0;     // opening the other files (the log, a journal)
    int shm = 0;            // mapping the log's index file (a folder where it cannot be made)
    int times = -1;         // how many failures before calls go through again (-1: all of them)
  };

  FaultVfs() {
    s_Self = this;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    m_Vfs = *real;
    m_Vfs.zName = "meowt-fault";
    m_Vfs.pAppData = real;
    m_Vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    m_Vfs.xOpen = &Open;
    sqlite3_vfs_register(&m_Vfs, 0);
  }
  ~FaultVfs() {
    sqlite3_vfs_unregister(&m_Vfs);
    s_Self = nullptr;
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The name to open files through.
  const char* Name() const { return m_Vfs.zName; }
  // Replaces the faults; calls that were already let through are not affected.
  void Set(const Faults& faults) {
    m_Faults = faults;
    m_Failures = 0;
  }
  // Failures handed out since the last Set.
  int Failures() const { return m_Failures; }

private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, placed right after this struct
  };

  static sqlite3_vfs* Real() { return static_cast<sqlite3_vfs*>(s_Self->m_Vfs.pAppData); }
  static sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  // The code to fail with (and counts the failure), or SQLITE_OK.
  static int Fail(int code) {
    if (code == 0 || s_Self->m_Faults.times == 0) return SQLITE_OK;
    if (s_Self->m_Faults.times > 0) --s_Self->m_Faults.times;
    ++s_Self->m_Failures;
    return code;
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    std::memset(f, 0, sizeof(File));
    const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (mainDb) {
      if (const int rc = Fail(s_Self->m_Faults.open); rc != SQLITE_OK) return rc;
      if (s_Self->m_Faults.readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    } else if (const int rc = Fail(s_Self->m_Faults.openOthers); rc != SQLITE_OK) {
      return rc;
    }
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    int realFlags = 0;
    const int rc = Real()->xOpen(Real(), name, f->real, flags, &realFlags);
    if (outFlags != nullptr) *outFlags = realFlags;
    if (rc != SQLITE_OK) {
      f->real = nullptr;
      return rc;
    }
    f->base.pMethods = &kMethods;
    return SQLITE_OK;
  }

  static int Close(sqlite3_file* f) {
    sqlite3_file* real = RealOf(f);
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
  }
  static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Fail(s_Self->m_Faults.read); rc != SQLITE_OK) return rc;
    return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = Fail(s_Self->m_Faults.write); rc != SQLITE_OK) return rc;
    return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
  static int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
  static int Lock(sqlite3_file* f, int level) {
    if (const int rc = Fail(s_Self->m_Faults.lock); rc != SQLITE_OK) return rc;
    return RealOf(f)->pMethods->xLock(RealOf(f), level);
  }
  static int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
  static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (const int rc = Fail(s_Self->m_Faults.shm); rc != SQLITE_OK) return rc;
    return RealOf(f)->pMethods->xShmMap(RealOf(f), page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags); }
  static void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
  static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, p); }

  static constexpr sqlite3_io_methods kMethods = {
      3,
      &Close,
      &Read,
      &Write,
      &Truncate,
      &Sync,
      &FileSize,
      &Lock,
      &Unlock,
      &CheckReservedLock,
      &FileControl,
      &SectorSize,
      &DeviceCharacteristics,
      &ShmMap,
      &ShmLock,
      &ShmBarrier,
      &ShmUnmap,
      &Fetch,
      &Unfetch,
  };

  static inline FaultVfs* s_Self = nullptr;
  sqlite3_vfs m_Vfs{};
  Faults m_Faults;
  int m_Failures = 0;
};

}  // namespace meowt::test
