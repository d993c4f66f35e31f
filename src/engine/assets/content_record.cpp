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
#include <limits>
#include <memory>
#include <mutex>
#include <set>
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
constexpr std::string_view kSealWord = "record ";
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

/// Opens what is there only when it is a regular file: opening a named pipe waits for a writer, and opening a device
/// may do anything. The file's status is taken again once it is open, in case it was replaced in between.
struct OpenedFile {
  explicit OpenedFile(const std::string& path) {
    if (stat(path.c_str(), &status) != 0) return;
    found = true;
    if (!S_ISREG(status.st_mode)) return;
    handle.descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat opened {};
    if (handle.descriptor < 0 || fstat(handle.descriptor, &opened) != 0) return;
    if (!S_ISREG(opened.st_mode) || opened.st_ino != status.st_ino || opened.st_dev != status.st_dev) {
      status.st_mode = opened.st_mode;
      return;
    }
    readable = true;
    posix_fadvise(handle.descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
  }

  bool IsFile() const { return S_ISREG(status.st_mode); }
  uint64_t Size() const { return uint64_t(status.st_size); }

  /// The digest of at most `limit` bytes from the start, or none when reading fails.
  std::optional<FileDigest> Digest(char* buffer, uint64_t limit) const {
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
    if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return std::nullopt;
    FileDigest digest;
    while (digest.size < limit) {
      const ssize_t read =
          ::read(handle.descriptor, buffer, size_t(std::min<uint64_t>(kBufferBytes, limit - digest.size)));
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) return std::nullopt;
      if (read == 0) break;
      XXH3_64bits_update(state.get(), buffer, size_t(read));
      digest.size += uint64_t(read);
    }
    digest.hash = XXH3_64bits_digest(state.get());
    return digest;
  }

  struct stat status {};
  FileHandle handle{-1};
  bool found = false;
  bool readable = false;
};

std::optional<ContentFault> Compare(const std::string& path, const RecordedFile& file, char* buffer) {
  const OpenedFile opened(path);
  if (!opened.found) return ContentFault{&file, ContentFault::Missing};
  if (!opened.IsFile()) return ContentFault{&file, ContentFault::NotAFile};
  // A file of another size is damaged whatever it holds, and may be far too large to read.
  if (opened.Size() != file.digest.size) return ContentFault{&file, ContentFault::Resized, opened.Size()};
  if (!opened.readable) return ContentFault{&file, ContentFault::Missing};
  // One byte more than recorded shows a file that grows while it is read.
  const std::optional<FileDigest> found = opened.Digest(buffer, file.digest.size + 1);
  if (!found) return ContentFault{&file, ContentFault::Missing};
  if (found->size != file.digest.size) return ContentFault{&file, ContentFault::Resized, found->size};
  if (found->hash != file.digest.hash) return ContentFault{&file, ContentFault::Changed, found->size};
  return std::nullopt;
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

struct KnownFolders {
  std::mutex mutex;
  std::set<std::string> folders;
};

KnownFolders& KnownWhole() {
  static KnownFolders known;
  return known;
}

/// The last line of a record, but for its line feed.
std::string Seal(uint64_t hash) { return fmt::format("{}{:0{}x}", kSealWord, hash, kHashDigits); }

}  // namespace

FileDigest DigestBytes(std::string_view bytes) { return {bytes.size(), XXH3_64bits(bytes.data(), bytes.size())}; }

std::optional<FileDigest> DigestFile(const std::string& path) {
  const OpenedFile opened(path);
  if (!opened.readable) return std::nullopt;
  return opened.Digest(NewBuffer().get(), std::numeric_limits<uint64_t>::max());
}

std::string FormatContentRecord(const std::vector<RecordedFile>& files) {
  std::string text =
      "# Every file of the baked content, as the content build wrote it: a hash of its bytes (XXH3, 64 bits), its\n"
      "# size in bytes and its path. The game checks them all at the start. The last line is a hash of the others.\n";
  text += fmt::format("{}{}\n", kCountWord, files.size());
  for (const RecordedFile& file : files) {
    text += fmt::format("{:0{}x} {} {}\n", file.digest.hash, kHashDigits, file.digest.size, file.path);
  }
  text += Seal(XXH3_64bits(text.data(), text.size())) + "\n";
  return text;
}

std::vector<RecordedFile> ParseContentRecord(std::string_view text) {
  if (text.empty()) throw Error("it is empty");
  if (!text.ends_with('\n')) throw Error("its last line is cut short");
  const size_t sealAt = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1;  // 0 when there is one line
  const std::string_view seal = text.substr(sealAt, text.size() - 1 - sealAt);
  text = text.substr(0, sealAt);
  uint64_t sealed = 0;
  if (!seal.starts_with(kSealWord) || !ReadNumber(seal.substr(kSealWord.size()), sealed, 16) || seal != Seal(sealed)) {
    throw Error("it does not end in the hash of its lines");
  }
  if (XXH3_64bits(text.data(), text.size()) != sealed) throw Error("its lines are not those it was written with");

  std::vector<RecordedFile> files;
  std::optional<size_t> count;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    ++number;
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

std::vector<ContentFault> FindContentFaults(const std::string& folder, const std::vector<RecordedFile>& files) {
  std::vector<std::optional<ContentFault>> found(files.size());
  InParallel(files.size(),
             [&](size_t i, char* buffer) { found[i] = Compare(folder + "/" + files[i].path, files[i], buffer); });
  std::vector<ContentFault> faults;
  for (const std::optional<ContentFault>& fault : found) {
    if (fault) faults.push_back(*fault);
  }
  return faults;
}

std::optional<ContentFault> FindContentFault(const std::string& folder, const std::vector<RecordedFile>& files) {
  const std::vector<ContentFault> faults = FindContentFaults(folder, files);
  if (faults.empty()) return std::nullopt;
  return faults.front();
}

bool IsKnownWhole(const std::string& folder) {
  const std::lock_guard lock(KnownWhole().mutex);
  return KnownWhole().folders.contains(folder);
}

void KnowWhole(const std::string& folder) {
  const std::lock_guard lock(KnownWhole().mutex);
  KnownWhole().folders.insert(folder);
}

}  // namespace engine
