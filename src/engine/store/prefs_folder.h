#pragma once

#include <string>

namespace engine {

/// The files that SQLite keeps beside a store while it writes, by the ending added to the store's name.
inline constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

/// Removes the file and whatever SQLite keeps beside it, if they are there.
void RemoveWithCompanions(const std::string& path);

/// True when SQLite would have to write beside the store before it can read it: an unfinished save to roll back, or a
/// log of saves to apply, while the file or its folder cannot be written.
bool NeedsWritesToRead(const std::string& path);

/// Gives the store, with the files beside it, a numbered name of its own, "PATH.damaged-N" with an N that is free under
/// every ending, and gives that name. A copy that an earlier start kept and did not finish moving is taken again
/// instead of making another. Throws std::runtime_error, leaving no partial copy behind.
std::string KeepAside(const std::string& path);

/// Where an earlier start kept the store aside and was stopped after it took away what lay beside the store, but
/// before a new file took the store's place, puts that back, so that the store reads as it did. Throws
/// std::runtime_error.
void PutBackWhatAMoveTook(const std::string& path);

/// A copy of the store and the files beside it in a private folder, which goes away with this.
class PrivateCopy {
 public:
  /// Throws std::runtime_error when no copy can be made.
  explicit PrivateCopy(const std::string& path);
  ~PrivateCopy();
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  const std::string& Path() const { return _path; }

 private:
  std::string _folder;
  std::string _path;
};

}  // namespace engine
