/*
 * Makes a uniquely named folder in the system's temporary directory and owns it until destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/log.h"

namespace support {

/// A new, empty folder that goes away with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the six X's, inside the string itself.
    if (!mkdtemp(_path.data())) throw engine::Error("cannot make {}", _path);
  }
  ~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  // A copy would delete the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path = std::filesystem::temp_directory_path() / "rampart-XXXXXX";
};

}  // namespace support
