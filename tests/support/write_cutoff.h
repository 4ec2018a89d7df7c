/*
 * Puts a thin layer over SQLite's default file system for the lifetime of one object. Opened files
 * get a File wrapper that forwards calls to the real file, while writes, truncations and deletes
 * first ask a shared budget. Once that has refused a call, syncs fail too, but reads and locks
 * still go through. Create the object before opening a database and close the database before the
 * object goes, since SQLite holds pointers into it. The budget is shared by the whole process, so
 * use one object at a time.
 */
#pragma once
// Stands in for a process killed at a chosen write: while a WriteCutoff lives, SQLite's default file
// system lets the first `writes` writes through and then drops every write, truncation, sync and delete,
// as if the process had died there. What reached the file until then is all a later run finds.
#include <sqlite3.h>

#include <cstring>

namespace test_support {

class WriteCutoff {
 public:
  explicit WriteCutoff(int writes) {
    State().left = writes;
    State().reached = false;
    // Must come before the registration below, after which the default would be this layer itself.
    real_ = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the real functions for whatever is not replaced below.
    vfs_ = *real_;
    vfs_.zName = "write_cutoff";
    // SQLite allocates this many bytes per open file: the wrapper, with the real file's own object
    // right behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = real_;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    // The 1 makes this the default, so databases opened without naming a file system pass through
    // it.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~WriteCutoff() {
    sqlite3_vfs_unregister(&vfs_);
    // Unregistering the default leaves SQLite to pick another one arbitrarily; registering the
    // real one again with 1 settles the choice.
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite knows vfs_ by its address, so a copy would not be the registered one.
  WriteCutoff(const WriteCutoff&) = delete;
  WriteCutoff& operator=(const WriteCutoff&) = delete;

  // True once a write was dropped: the run was cut short.
  static bool reached() { return State().reached; }

 private:
  struct Budget {
    int left = 0;
    bool reached = false;
  };
  // SQLite calls plain functions that carry no WriteCutoff, so the budget is static and the
  // constructor resets it.
  static Budget& State() {
    static Budget budget;
    return budget;
  }
  // False once the budget is spent: the process is gone.
  static bool MayWrite() {
    // With 2 writes, two calls pass and bring left to 0; reached is still false then, and turns
    // true only when a third call is refused. Truncations and deletes use up the budget just as
    // writes do.
    if (State().left > 0) {
      --State().left;
      return true;
    }
    State().reached = true;
    return false;
  }

  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = reinterpret_cast<File*>(file);
    // The real file's object starts right after the wrapper, in the extra space that szOsFile
    // asked for.
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int rc = real->xOpen(real, name, self->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set. Leaving it null when the
    // real file has no methods keeps Close from forwarding through a null table.
    self->base.pMethods = self->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (!MayWrite()) return SQLITE_IOERR_DELETE;
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return real->xDelete(real, name, syncDir);
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (!MayWrite()) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!MayWrite()) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) {
    // A sync spends nothing and passes until a call has been refused, even when left is already 0.
    if (State().reached) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    // After the cut the delete flag is cleared, so the shared-memory file stays behind as it would
    // after a kill.
    return Real(f)->pMethods->xShmUnmap(Real(f), State().reached ? 0 : deleteFlag);
  }
  // Memory-mapped reads would bypass the cut; without them SQLite reads through Read.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  // Version 3 of this table is the one that includes Fetch and Unfetch; the entries must follow
  // the order of SQLite's struct.
  static constexpr sqlite3_io_methods kMethods = {3,
                                                  Close,
                                                  Read,
                                                  Write,
                                                  Truncate,
                                                  Sync,
                                                  FileSize,
                                                  Lock,
                                                  Unlock,
                                                  CheckReservedLock,
                                                  FileControl,
                                                  SectorSize,
                                                  DeviceCharacteristics,
                                                  ShmMap,
                                                  ShmLock,
                                                  ShmBarrier,
                                                  ShmUnmap,
                                                  Fetch,
                                                  Unfetch};

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
};

}  // namespace test_support
