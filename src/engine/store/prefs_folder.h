#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// The files that SQLite keeps beside a store while it writes, by the ending added to the store's name.
inline constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

/// Removes the file and whatever SQLite keeps beside it, if they are there.
void RemoveWithCompanions(const std::string& path);

/// The first of the store and the files beside it that is there but is not a file, such as a named pipe or a folder,
/// as "PATH is a named pipe, not a file". SQLite would wait on a pipe for good, so this looks without opening anything.
/// A link is followed, as SQLite follows it.
std::optional<std::string> NotAFile(const std::string& path);

/// Stops the start with one line, having changed nothing, when the file at `path` is there but cannot be read for a
/// reason other than damage: it or a file beside it is not a file, it is a link that leads nowhere, or it may not be
/// read. Throws std::runtime_error.
void RequireReadable(const std::string& path);

/// Which file stands at a path, as the game last read or wrote it. It stays the same while the game writes it in
/// place, and changes when anything else writes it, removes, empties or replaces it, or a byte of it changes, as a
/// failing disk may change one under the running game.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  /// A hash of every byte, which takes in SQLite's header too, with the mark of the game's last save.
  std::uint64_t contents = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// None while no file that holds anything stands there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

/// Whether the file ends inside a page. SQLite writes whole pages only, so such a file was cut, and what SQLite reads
/// of its last page, filled out with zeros, may pass for a page with nothing on it.
bool EndsInsideAPage(const std::string& path, std::int64_t pageSize);

/// Whether a file that SQLite wrote holds all that it was given: a file with something in it, and nothing beside it of
/// a save that SQLite has not finished.
bool IsFinished(const std::string& path);

/// True when SQLite would have to write beside the store before it can read it: an unfinished save to roll back, or a
/// log of saves to apply, while the file or its folder cannot be written.
bool NeedsWritesToRead(const std::string& path);

/// Gives the store, with the files beside it, a numbered name of its own, "PATH.damaged-N" with an N that is free under
/// every ending, and gives that name. A copy that an earlier start kept and did not finish moving is taken again
/// instead of making another. Throws std::runtime_error, leaving no partial copy behind.
std::string KeepAside(const std::string& path);

/// Puts the file `fresh` in the store's place, after keeping the store aside as KeepAside does, if it is there. Gives
/// where the store went, or empty. Throws std::runtime_error, leaving `fresh` where it was.
std::string TakePlace(const std::string& fresh, const std::string& path);

/// The copy that an earlier move kept of the store, when that move was stopped after it took away what lay beside the
/// store, but before a new file took the store's place. The store reads as it did only with what lies beside that copy.
std::optional<std::string> CutShortMove(const std::string& path);

/// A copy of the store and the files beside it in a private folder, which goes away with this.
class PrivateCopy {
 public:
  /// What the store lacks beside it is taken from beside `companionsFrom`. Throws std::runtime_error when no copy can
  /// be made.
  PrivateCopy(const std::string& path, const std::string& companionsFrom);
  ~PrivateCopy();
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  const std::string& Path() const { return _path; }

 private:
  std::string _folder;
  std::string _path;
};

}  // namespace engine
