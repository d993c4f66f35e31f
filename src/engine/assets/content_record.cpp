#include "engine/assets/content_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Large enough that reading costs few calls, small enough to stay in the cache while it is hashed.
constexpr size_t kBufferBytes = size_t(1) << 20;
/// More threads than this gain nothing on the content, which is some 50 MB in some 800 files.
constexpr unsigned kMostThreads = 8;
constexpr std::string_view kCountWord = "files ";
constexpr int kHashDigits = 16;

using Buffer = std::unique_ptr<char[]>;

Buffer NewBuffer() { return std::make_unique_for_overwrite<char[]>(kBufferBytes); }

/// Closes the file when it goes.
struct FileHandle {
  explicit FileHandle(int descriptor) : descriptor(descriptor) {}
  ~FileHandle() {
    if (descriptor >= 0) close(descriptor);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int descriptor;
};

std::optional<FileDigest> Digest(const std::string& path, char* buffer) {
  const FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (file.descriptor < 0 || fstat(file.descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  posix_fadvise(file.descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);

  const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
  if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return std::nullopt;
  FileDigest digest;
  for (;;) {
    const ssize_t read = ::read(file.descriptor, buffer, kBufferBytes);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    XXH3_64bits_update(state.get(), buffer, size_t(read));
    digest.size += uint64_t(read);
  }
  digest.hash = XXH3_64bits_digest(state.get());
  return digest;
}

/// Runs `work(i, buffer)` for every i below `count` on a few threads, each of which takes the next i when it is free.
template <class Work>
void InParallel(size_t count, const Work& work) {
  const size_t threads = std::min<size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
  std::atomic<size_t> next = 0;
  const auto worker = [&] {
    const Buffer buffer = NewBuffer();
    for (size_t i = next++; i < count; i = next++) work(i, buffer.get());
  };
  std::vector<std::jthread> others;
  try {
    for (size_t started = 1; started < threads; ++started) others.emplace_back(worker);
  } catch (const std::system_error&) {
    // The threads there are, this one among them, do the work of those that could not be started.
  }
  worker();
}

/// A path that stays inside the folder it is read under.
bool IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != path.npos) return false;
  for (const auto& part : fs::path(path)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

template <class Number>
bool ReadNumber(std::string_view text, Number& number, int base = 10) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  return fault == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<FileDigest> DigestFile(const std::string& path) { return Digest(path, NewBuffer().get()); }

std::vector<std::optional<FileDigest>> DigestFiles(const std::string& folder, const std::vector<std::string>& paths) {
  std::vector<std::optional<FileDigest>> digests(paths.size());
  InParallel(paths.size(), [&](size_t i, char* buffer) { digests[i] = Digest(folder + "/" + paths[i], buffer); });
  return digests;
}

std::vector<RecordedFile> RecordFolder(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string path = entry.path().lexically_relative(folder).generic_string();
    if (path != kContentRecordFile) paths.push_back(std::move(path));
  }
  std::ranges::sort(paths);
  const std::vector<std::optional<FileDigest>> digests = DigestFiles(folder, paths);
  std::vector<RecordedFile> files;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!digests[i]) throw Error("cannot read {}/{}", folder, paths[i]);
    files.push_back({std::move(paths[i]), *digests[i]});
  }
  return files;
}

std::string FormatContentRecord(const std::vector<RecordedFile>& files) {
  std::string text =
      "# Every file of the baked content, as the content build wrote it: a hash of its bytes (XXH3, 64 bits), its\n"
      "# size in bytes and its path. The game checks them all at the start.\n";
  text += fmt::format("{}{}\n", kCountWord, files.size());
  for (const RecordedFile& file : files) {
    text += fmt::format("{:0{}x} {} {}\n", file.digest.hash, kHashDigits, file.digest.size, file.path);
  }
  return text;
}

std::vector<RecordedFile> ParseContentRecord(std::string_view text) {
  std::vector<RecordedFile> files;
  std::optional<size_t> count;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    ++number;
    // Every line ends in a line feed, so a record cut within its last line does not pass for one with a shorter path.
    if (end == text.npos) throw Error("line {} is cut short", number);
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.starts_with('#')) continue;
    if (!count) {
      size_t listed = 0;
      if (!line.starts_with(kCountWord) || !ReadNumber(line.substr(kCountWord.size()), listed)) {
        throw Error("line {} should give the number of files", number);
      }
      count = listed;
      continue;
    }
    const size_t afterHash = line.find(' ');
    const size_t afterSize = line.find(' ', afterHash == line.npos ? line.size() : afterHash + 1);
    RecordedFile file;
    if (afterHash != kHashDigits || afterSize == line.npos ||
        !ReadNumber(line.substr(0, afterHash), file.digest.hash, 16) ||
        !ReadNumber(line.substr(afterHash + 1, afterSize - afterHash - 1), file.digest.size) ||
        !IsSafePath(line.substr(afterSize + 1))) {
      throw Error("line {} is not a hash, a size and a path", number);
    }
    file.path = line.substr(afterSize + 1);
    if (files.size() == *count) throw Error("line {} is one file more than the {} it lists", number, *count);
    files.push_back(std::move(file));
  }
  if (!count) throw Error("it lists no files");
  if (files.size() != *count) throw Error("it ends after {} of the {} files it lists", files.size(), *count);
  return files;
}

std::optional<ContentFault> FindContentFault(const std::string& folder, const std::vector<RecordedFile>& files) {
  std::vector<std::string> paths;
  for (const RecordedFile& file : files) paths.push_back(file.path);
  const std::vector<std::optional<FileDigest>> digests = DigestFiles(folder, paths);
  for (size_t i = 0; i < files.size(); ++i) {
    const std::optional<FileDigest>& found = digests[i];
    if (!found) return ContentFault{&files[i], ContentFault::Missing};
    if (found->size != files[i].digest.size) return ContentFault{&files[i], ContentFault::Resized, found->size};
    if (found->hash != files[i].digest.hash) return ContentFault{&files[i], ContentFault::Changed, found->size};
  }
  return std::nullopt;
}

}  // namespace engine
