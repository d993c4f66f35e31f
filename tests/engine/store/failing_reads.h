/*
 * Puts a layer between SQLite and the disk that answers chosen reads with an I/O error and passes
 * the other file calls on. The constructor copies SQLite's default VFS, replaces its open function
 * and registers the copy as the new default. Files opened after that carry our header in front of
 * the real file, and kMethods leads each call through it. The settings are static and shared, so
 * only one instance may live at a time, and it must outlive the connections opened under it.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace engine::store_test {

/// While it lives, every read that SQLite makes of one file within a stretch of its bytes fails, as on a disk that can
/// no longer read some of its sectors.
class FailingReads {
 public:
  FailingReads(std::string file, std::int64_t from, std::int64_t to) {
    // The real VFS has to be looked up before ours is registered, or the search for the default
    // would find ours and Open would call itself.
    State() = {std::move(file), from, to, sqlite3_vfs_find(nullptr)};
    _vfs = *State().real;
    _vfs.zName = "failing-reads";
    // SQLite allocates this many bytes for each file, so there must be room for our header and for
    // the real file after it.
    _vfs.szOsFile = static_cast<int>(sizeof(File)) + State().real->szOsFile;
    _vfs.xOpen = &Open;
    // The 1 makes it the default, so that code which opens a database without naming a VFS gets it
    // too.
    sqlite3_vfs_register(&_vfs, 1);
  }
  ~FailingReads() {
    // Makes the real VFS the default again before ours is removed, so that the choice of the next
    // default is not left to SQLite.
    sqlite3_vfs_register(State().real, 1);
    sqlite3_vfs_unregister(&_vfs);
  }
  // SQLite keeps the address of _vfs, so the object may be neither copied nor moved.
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;

 private:
  struct Settings {
    std::string file;
    std::int64_t from = 0;
    std::int64_t to = 0;
    sqlite3_vfs* real = nullptr;
  };
  /// The file as SQLite holds it: ours first, the real one behind it.
  struct File {
    // Must come first, because SQLite treats the whole block as an sqlite3_file.
    sqlite3_file base;
    bool failing;
    // The real file begins right after this struct, in the extra space that szOsFile asked for.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  // SQLite calls plain functions, so the settings are reached through a static and not through an
  // instance.
  static Settings& State() {
    static Settings settings;
    return settings;
  }
  static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* opened, int flags, int* outFlags) {
    File& file = Of(opened);
    // The name is null for temporary files. The comparison is exact, so the journal beside the
    // file still reads normally.
    file.failing = name && State().file == name;
    const int status = State().real->xOpen(State().real, name, file.Real(), flags, outFlags);
    // SQLite closes a file only if its methods are set. If the real open left them null, ours must
    // be null too, or Close would call through a null pointer.
    file.base.pMethods = file.Real()->pMethods ? &kMethods : nullptr;
    return status;
  }
  static int Read(sqlite3_file* opened, void* into, int amount, sqlite3_int64 offset) {
    File& file = Of(opened);
    // Fails when the read overlaps the stretch, whose end is not part of it. With 8192 to 12288, a
    // read of 4096 bytes at 8192 fails, while one at 4096 ends just before the stretch and passes.
    if (file.failing && offset < State().to && offset + amount > State().from) return SQLITE_IOERR_READ;
    return file.Real()->pMethods->xRead(file.Real(), into, amount, offset);
  }
  static int Close(sqlite3_file* file) { return Of(file).Real()->pMethods->xClose(Of(file).Real()); }
  static int Write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
    return Of(file).Real()->pMethods->xWrite(Of(file).Real(), from, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Of(file).Real()->pMethods->xTruncate(Of(file).Real(), size);
  }
  static int Sync(sqlite3_file* file, int flags) { return Of(file).Real()->pMethods->xSync(Of(file).Real(), flags); }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Of(file).Real()->pMethods->xFileSize(Of(file).Real(), size);
  }
  static int Lock(sqlite3_file* file, int level) { return Of(file).Real()->pMethods->xLock(Of(file).Real(), level); }
  static int Unlock(sqlite3_file* file, int level) {
    return Of(file).Real()->pMethods->xUnlock(Of(file).Real(), level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* held) {
    return Of(file).Real()->pMethods->xCheckReservedLock(Of(file).Real(), held);
  }
  static int FileControl(sqlite3_file* file, int operation, void* argument) {
    return Of(file).Real()->pMethods->xFileControl(Of(file).Real(), operation, argument);
  }
  static int SectorSize(sqlite3_file* file) { return Of(file).Real()->pMethods->xSectorSize(Of(file).Real()); }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file).Real()->pMethods->xDeviceCharacteristics(Of(file).Real());
  }

  // The first version of the methods: no shared memory and no mapping, so that every read comes through Read.
  static constexpr sqlite3_io_methods kMethods = {
      1,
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
  };

  sqlite3_vfs _vfs{};
};

}  // namespace engine::store_test
