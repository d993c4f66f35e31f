#pragma once

#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

/// The SQLite file behind the key-value store. While one exists, no other can be made on the same folder.
/// Every failure is a std::runtime_error that names the file.
class PrefsFile {
 public:
  explicit PrefsFile(const std::string& folder);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  /// A missing file reads as empty. So does a damaged one, after it has been moved aside. A sound file that refuses
  /// to be written is moved aside too, and what it holds goes into a new file at the next write.
  StoredValues Read();
  /// Brings the file up to `values`, wholly or not at all. Only the keys in `changed` are written, unless the file
  /// does not hold the others yet.
  void Write(const StoredValues& values, const StoredKeys& changed);

  const std::string& Path() const { return _path; }

 private:
  std::string MoveAside();

  std::string _path;
  int _folderLock = -1;
  /// False while the file lacks values that were read: it was moved aside, and the next write makes a new one.
  bool _holdsAll = true;
};

}  // namespace engine
