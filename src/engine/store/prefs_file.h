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

  /// A missing file reads as empty. So does a damaged one, after it has been moved aside.
  StoredValues Read();
  /// Replaces the file's contents, wholly or not at all.
  void Write(const StoredValues& values);

 private:
  std::string MoveAside();

  std::string _path;
  int _folderLock = -1;
};

}  // namespace engine
