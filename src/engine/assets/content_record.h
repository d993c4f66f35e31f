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

/// Reads the file through a fixed buffer, so that a file of any size costs no more memory. None when it cannot be
/// read or is not a regular file.
std::optional<FileDigest> DigestFile(const std::string& path);

/// Digests the files under `folder`, several at a time, in the order given.
std::vector<std::optional<FileDigest>> DigestFiles(const std::string& folder, const std::vector<std::string>& paths);

/// Every file at any depth under `folder` except the record itself, sorted by path, with its digest.
std::vector<RecordedFile> RecordFolder(const std::string& folder);

/// The record as text: a count line, then one line per file, so that a cut record does not pass for a shorter one.
std::string FormatContentRecord(const std::vector<RecordedFile>& files);
/// Throws an `Error` that names the first line it cannot take.
std::vector<RecordedFile> ParseContentRecord(std::string_view text);

/// A recorded file that is no longer what the build wrote.
struct ContentFault {
  enum Kind { Missing, Resized, Changed };
  const RecordedFile* file = nullptr;
  Kind kind = Missing;
  uint64_t size = 0;  ///< what the file has now, when it can be read
};

/// Digests every recorded file under `folder` and gives the first one, in the record's order, that does not match.
std::optional<ContentFault> FindContentFault(const std::string& folder, const std::vector<RecordedFile>& files);

}  // namespace engine
