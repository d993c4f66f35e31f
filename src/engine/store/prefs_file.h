#pragma once

#include <optional>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/prefs_folder.h"

namespace engine {

/// The SQLite file behind the key-value store. While one exists, no other can be made on the same folder.
/// Every failure is a std::runtime_error that names the file.
class PrefsFile {
 public:
  explicit PrefsFile(const std::string& folder);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  /// Every value that the file still holds in readable form; a missing file reads as empty. A file that is damaged
  /// or refuses to be written is replaced at once by a new one that holds those values, and kept aside under a
  /// numbered name. When no new file can be written, the old one stays, and the next write replaces it. A file that
  /// cannot be read for another reason, such as a lock or a failing disk, is left as it is, and the error says what to
  /// do.
  StoredValues Read();
  /// Brings the file up to `values`, wholly or not at all. Only the keys in `changed` are written, unless the file is
  /// still to be replaced, or turns out to be damaged now: then it is replaced by one that holds all of `values`. A
  /// file that was removed, emptied or replaced since the last read or write gets all of `values` too.
  void Write(const StoredValues& values, const StoredKeys& changed);
  /// False while the file is still to be replaced by one that holds every value.
  bool HoldsAll() const { return !_replace; }

  const std::string& Path() const { return _path; }

 private:
  /// Writes the values into a new file, keeps the old one aside and puts the new one in its place. Gives where the
  /// old one went.
  std::string Replace(const StoredValues& values);

  std::string _path;
  int _folderLock = -1;
  bool _replace = false;
  /// The file as the game last read or wrote it.
  std::optional<FileIdentity> _read;
};

}  // namespace engine
