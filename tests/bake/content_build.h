#pragma once

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace bake {

/// A small stand-in for content/ that every step of the bake has something of, or a copy of another content folder, and
/// a build folder of the content build alone, which bakes it with this build's baker.
class ContentBuildTest : public testing::Test {
 protected:
  explicit ContentBuildTest(const std::string& content = RAMPART_SOURCE_FOLDER "/tests/bake/content_build/content") {
    std::filesystem::copy(content, source, std::filesystem::copy_options::recursive);
    support::Process configure({RAMPART_CMAKE, "-S", RAMPART_SOURCE_FOLDER "/tests/bake/content_build", "-B", build,
                                "-G", "Ninja", "-DCONTENT_SOURCE=" + source,
                                "-DRAMPART_BAKE=" + support::Process::Program("rampart-bake"),
                                "-DRAMPART_CHECK=" + support::Process::Program("rampart-check")});
    EXPECT_EQ(configure.Wait(), 0) << configure.Output() << configure.Errors();
  }

  /// What the build said it did, when it ends as `status` says. It runs with the rights of an owner who cannot
  /// override them, as a user would, also when the tests run as root.
  std::string Build(int status = 0) {
    std::vector<std::string> command = {RAMPART_CMAKE, "--build", this->build, "--parallel", "4"};
    if (geteuid() == 0)
      command.insert(command.begin(), {"setpriv", "--bounding-set", "-dac_override,-dac_read_search"});
    support::Process build(command);
    EXPECT_EQ(build.Wait(), status) << build.Output() << build.Errors();
    return build.Output();
  }

  /// Every regular file under the output, with its bytes.
  std::map<std::string, std::string> Baked() const {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(output)) {
      if (file.is_regular_file())
        files[file.path().lexically_relative(output).generic_string()] = engine::ReadFile(file.path()).value();
    }
    return files;
  }

  /// The record lists every baked file, and each as it is.
  void ExpectATrueRecord() {
    const std::vector<engine::RecordedFile> recorded =
        engine::ParseContentRecord(engine::ReadFile(output + "/" + std::string(engine::kContentRecordFile)).value());
    std::vector<std::string> paths, present;
    for (const auto& file : recorded) paths.push_back(file.path);
    for (const auto& file : std::filesystem::recursive_directory_iterator(output)) {
      const std::string path = file.path().lexically_relative(output).generic_string();
      if (file.is_regular_file() && path != engine::kContentRecordFile) present.push_back(path);
    }
    std::ranges::sort(present);
    EXPECT_EQ(paths, present);
    const auto fault = engine::FindContentFault(output, recorded);
    EXPECT_FALSE(fault) << fault->file->path;
  }

  /// Flips a bit in the middle of a baked file and gives it back its time, as a copy or an editor might leave it.
  void ChangeInPlace(const std::string& file) {
    const std::string path = output + "/" + file;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path);
    std::string bytes = engine::ReadFile(path).value();
    bytes[bytes.size() / 2] ^= 1;
    engine::WriteFile(path, bytes);
    std::filesystem::last_write_time(path, time);
  }

  /// Waits until some process holds the lock, as a step does while it bakes.
  static void WaitUntilLocked(const std::string& lock) {
    for (int tries = 0; tries < 2000; ++tries) {
      const int file = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
      const bool held = file >= 0 && flock(file, LOCK_EX | LOCK_NB) != 0;
      if (file >= 0) close(file);
      if (held) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "nothing took " << lock;
  }

  support::TempFolder folder;
  const std::string source = folder / "content";
  const std::string build = folder / "build";
  const std::string output = folder / "build/share/rivet-rampart";
  /// Where the build keeps its marks of what each step last did.
  const std::string marks = folder / "build/CMakeFiles";
};

}  // namespace bake
