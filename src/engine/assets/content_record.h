#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The list of every baked file with its size and hash, which the content build writes last, beside the files.
inline constexpr std::string_view kContentRecordFile = "content.record";

/// What a file holds: its length and a fast 64-bit hash of its bytes. It shows damage, not tampering.
struct FileDigest {
  uint64_t size = 0;
  uint64_t hash = 0;

  bool operator==(const FileDigest&) const = default;
};

/// One file of the record, by its path under the content root with '/' between folders.
struct RecordedFile {
  std::string path;
  FileDigest digest;
};

FileDigest DigestBytes(std::string_view bytes);
/// Reads a regular file through a fixed buffer, so that a file of any size costs no more memory. None when it cannot
/// be read or is not a regular file; a named pipe or a device is never opened.
std::optional<FileDigest> DigestFile(const std::string& path);

/// The record as text: a count line, one line per file, and last a hash of all the lines before it, so that a record
/// that is cut or damaged anywhere is known for what it is.
std::string FormatContentRecord(const std::vector<RecordedFile>& files);
/// Throws an `Error` that says what is wrong with the record: its hash, or the first line it cannot take.
std::vector<RecordedFile> ParseContentRecord(std::string_view text);

/// A recorded file that is no longer what the build wrote.
struct ContentFault {
  enum Kind { Missing, NotAFile, Resized, Changed };
  const RecordedFile* file = nullptr;
  Kind kind = Missing;
  uint64_t size = 0;  ///< what the file has now, when it is a file
};

/// Looks at every recorded file under `folder`, several at a time, and gives the first one in the record's order that
/// does not match. A file of the wrong size is not read, and only regular files are opened.
std::optional<ContentFault> FindContentFault(const std::string& folder, const std::vector<RecordedFile>& files);
/// Every recorded file that does not match, in the record's order.
std::vector<ContentFault> FindContentFaults(const std::string& folder, const std::vector<RecordedFile>& files);

/// Content folders found whole in this process. The check at the start looks at each once, so that a process which
/// starts the game many times, as a test does, pays for it once.
bool IsKnownWhole(const std::string& folder);
void KnowWhole(const std::string& folder);

}  // namespace engine
