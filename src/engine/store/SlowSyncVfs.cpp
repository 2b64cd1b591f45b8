/*
 * Builds an SQLite VFS that hands file and system calls on to the process's default VFS, and puts
 * a counted delay in front of each sync. The constructor fills a callback table and registers it
 * under the given name; SQLite then calls Open for a file, and later calls on that file arrive
 * through kMethods and are forwarded by Inner. Callbacks reach the shared Impl through pAppData or
 * the file's owner pointer, so it has to stay alive while files are open.
 */
#include "engine/store/SlowSyncVfs.h"

#include <sqlite3.h>

#include <thread>

namespace engine {

// SQLite keeps raw pointers into this block once it is registered, so it lives on the heap at a
// fixed address until the destructor has unregistered it.
struct SlowSyncVfs::Impl {
  // The registered table points at these characters, so the string must not change after the
  // constructor has set zName.
  std::string name;
  std::chrono::microseconds syncDelay{0};
  // Atomic because syncs can run on one thread while another reads the count.
  std::atomic<std::uint64_t> syncs{0};
  sqlite3_vfs* base = nullptr;
  sqlite3_vfs vfs{};
  bool registered = false;
};

namespace {

// Our file record comes first; the base VFS's own file record follows it in the same block.
struct WrappedFile {
  // Must stay the first member: SQLite passes a pointer to this header, and the callbacks cast
  // that same address back to WrappedFile.
  sqlite3_file header;
  SlowSyncVfs::Impl* owner;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file)->inner; }

// Closes only the base's file. The memory block belongs to SQLite, so nothing is freed here.
int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Inner(f)->pMethods->xRead(Inner(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  return Inner(f)->pMethods->xWrite(Inner(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
// The sync is counted first, then the calling thread sleeps, then the real sync runs. The delay
// therefore comes on top of the base's own time, and a sync that fails is counted too.
int Sync(sqlite3_file* f, int flags) {
  SlowSyncVfs::Impl* owner = reinterpret_cast<WrappedFile*>(f)->owner;
  owner->syncs.fetch_add(1, std::memory_order_relaxed);
  std::this_thread::sleep_for(owner->syncDelay);
  return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}
// The shared-memory methods exist only from version 2 of the base's method table. kMethods
// announces version 3 whatever the base offers, so the check is made here on each call; the error
// code replaces a call through a missing pointer.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  const sqlite3_io_methods* m = Inner(f)->pMethods;
  return m->iVersion >= 2 ? m->xShmMap(Inner(f), region, size, extend, out) : SQLITE_IOERR;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  const sqlite3_io_methods* m = Inner(f)->pMethods;
  return m->iVersion >= 2 ? m->xShmLock(Inner(f), offset, n, flags) : SQLITE_IOERR;
}
void ShmBarrier(sqlite3_file* f) {
  const sqlite3_io_methods* m = Inner(f)->pMethods;
  if (m->iVersion >= 2) {
    m->xShmBarrier(Inner(f));
  }
}
// With an older base no region can have been mapped through ShmMap, so there is nothing to undo
// and success is the right answer.
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  const sqlite3_io_methods* m = Inner(f)->pMethods;
  return m->iVersion >= 2 ? m->xShmUnmap(Inner(f), deleteFlag) : SQLITE_OK;
}
// A null page with SQLITE_OK tells SQLite that no memory mapping is available, and it reads
// through xRead instead.
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  const sqlite3_io_methods* m = Inner(f)->pMethods;
  if (m->iVersion >= 3) {
    return m->xFetch(Inner(f), offset, amount, out);
  }
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  const sqlite3_io_methods* m = Inner(f)->pMethods;
  return m->iVersion >= 3 ? m->xUnfetch(Inner(f), offset, page) : SQLITE_OK;
}

// The entries are positional and must follow the field order of sqlite3_io_methods.
constexpr sqlite3_io_methods kMethods{
    3,        Close,       Read,       Write,      Truncate,   Sync,
    FileSize, Lock,        Unlock,     CheckReservedLock,      FileControl,
    SectorSize, DeviceCharacteristics, ShmMap,     ShmLock,    ShmBarrier,
    ShmUnmap, Fetch,       Unfetch,
};

SlowSyncVfs::Impl* Owner(sqlite3_vfs* vfs) { return static_cast<SlowSyncVfs::Impl*>(vfs->pAppData); }

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  SlowSyncVfs::Impl* owner = Owner(vfs);
  auto* wrapped = reinterpret_cast<WrappedFile*>(file);
  wrapped->header.pMethods = nullptr;
  wrapped->owner = owner;
  // The base's record starts right behind ours, in the space szOsFile reserved. With 8-byte
  // pointers WrappedFile takes 24 bytes, so the base's record begins at byte 24.
  wrapped->inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  const int rc = owner->base->xOpen(owner->base, name, wrapped->inner, flags, outFlags);
  // Only a successfully opened file gets methods: SQLite then never closes a failed one.
  if (rc == SQLITE_OK && wrapped->inner->pMethods != nullptr) {
    wrapped->header.pMethods = &kMethods;
  }
  return rc;
}

// This and the callbacks below pass the base its own table rather than ours, because its functions
// may read their own pAppData from it.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  return Owner(vfs)->base->xDelete(Owner(vfs)->base, name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Owner(vfs)->base->xAccess(Owner(vfs)->base, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return Owner(vfs)->base->xFullPathname(Owner(vfs)->base, name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
  return Owner(vfs)->base->xDlOpen(Owner(vfs)->base, name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
  Owner(vfs)->base->xDlError(Owner(vfs)->base, size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return Owner(vfs)->base->xDlSym(Owner(vfs)->base, handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Owner(vfs)->base->xDlClose(Owner(vfs)->base, handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->base->xRandomness(Owner(vfs)->base, size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) { return Owner(vfs)->base->xSleep(Owner(vfs)->base, micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) {
  return Owner(vfs)->base->xCurrentTime(Owner(vfs)->base, out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->base->xGetLastError(Owner(vfs)->base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Owner(vfs)->base->xCurrentTimeInt64(Owner(vfs)->base, out);
}

}  // namespace

SlowSyncVfs::SlowSyncVfs(std::string name, std::chrono::microseconds syncDelay)
    : impl_(std::make_unique<Impl>()) {
  impl_->name = std::move(name);
  impl_->syncDelay = syncDelay;
  // A null name asks SQLite for its current default VFS. Without one the object stays unregistered
  // and the table is left unfilled.
  impl_->base = sqlite3_vfs_find(nullptr);
  if (impl_->base == nullptr) {
    return;
  }
  sqlite3_vfs& vfs = impl_->vfs;
  // Version 2 is enough for SQLite's pager and WAL; version 3 only adds system-call hooks.
  vfs.iVersion = 2;
  // SQLite allocates this many bytes per file before calling xOpen, so the size has to cover both
  // records.
  vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + impl_->base->szOsFile;
  vfs.mxPathname = impl_->base->mxPathname;
  vfs.zName = impl_->name.c_str();
  vfs.pAppData = impl_.get();
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  // The base has this callback only from version 2 on. When it is left null, SQLite falls back to
  // xCurrentTime.
  vfs.xCurrentTimeInt64 = impl_->base->iVersion >= 2 ? CurrentTimeInt64 : nullptr;
  // The name is looked up first so that a VFS already using it is not shadowed. The 0 keeps the
  // default VFS as it is, so only connections that ask for this name are slowed.
  impl_->registered = sqlite3_vfs_find(impl_->name.c_str()) == nullptr &&
                      sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}

// SQLite must drop its pointer to the table before impl_ frees it; a table that was never
// registered is left alone.
SlowSyncVfs::~SlowSyncVfs() {
  if (impl_->registered) {
    sqlite3_vfs_unregister(&impl_->vfs);
  }
}

const std::string& SlowSyncVfs::Name() const { return impl_->name; }

bool SlowSyncVfs::Registered() const { return impl_->registered; }

// Relaxed order is enough for a plain counter, but the value says nothing about other memory the
// syncing thread has written.
std::uint64_t SlowSyncVfs::SyncCount() const {
  return impl_->syncs.load(std::memory_order_relaxed);
}

}  // namespace engine
