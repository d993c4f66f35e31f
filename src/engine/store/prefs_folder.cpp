#include "engine/store/prefs_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAsideInfix = ".damaged-";
/// The header bytes that name the journal mode a reader and a writer must use; 2 is a log of saves beside the file.
constexpr std::streamoff kJournalModeByte = 18;
constexpr char kLogOfSaves = 2;

bool Exists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

/// As this process may write it now, with the rights it holds in effect.
bool Writable(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

std::optional<std::string> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return file.bad() || !file.is_open() ? std::nullopt : std::optional(std::move(bytes));
}

/// The same file under two names, or two files with the same bytes.
bool SameFile(const std::string& one, const std::string& other) {
  struct stat first, second;
  if (stat(one.c_str(), &first) != 0 || stat(other.c_str(), &second) != 0) return false;
  if (first.st_dev == second.st_dev && first.st_ino == second.st_ino) return true;
  // Reading a named pipe would wait for good.
  if (!S_ISREG(first.st_mode) || !S_ISREG(second.st_mode) || first.st_size != second.st_size) return false;
  const auto bytes = Bytes(one);
  return bytes && bytes == Bytes(other);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& target, int error) {
  throw std::runtime_error(fmt::format("cannot {} {} as {}: {}", what, path, target, std::strerror(error)));
}

/// Makes what was written to the file durable.
void Sync(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = file >= 0 && fsync(file) == 0;
  const int error = errno;
  if (file >= 0) close(file);
  if (!synced) throw std::runtime_error(fmt::format("cannot write {} to the disk: {}", path, std::strerror(error)));
}

/// Gives the file a second name. Where the disk knows no links, a durable copy stands in for one; a copy that could
/// not be finished is removed again.
void KeepAs(const std::string& path, const std::string& target) {
  if (link(path.c_str(), target.c_str()) == 0) return;
  if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK) Fail("keep", path, target, errno);
  std::error_code problem;
  fs::copy_file(path, target, problem);
  if (problem == std::errc::file_exists) Fail("copy", path, target, EEXIST);
  try {
    if (problem) Fail("copy", path, target, problem.value());
    Sync(target);
  } catch (const std::runtime_error&) {
    unlink(target.c_str());
    throw;
  }
}

/// The numbered names that earlier moves gave to copies of the store, in the order of their numbers.
std::vector<std::string> KeptCopies(const std::string& path) {
  const fs::path store(path);
  const std::string prefix = store.filename().string() + kAsideInfix;
  std::vector<std::pair<unsigned long, std::string>> found;
  std::error_code problem;
  for (fs::directory_iterator entry(store.parent_path(), problem), end; !problem && entry != end;
       entry.increment(problem)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::string number = name.substr(prefix.size());
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    found.emplace_back(std::strtoul(number.c_str(), nullptr, 10), entry->path().string());
  }
  std::ranges::sort(found);
  std::vector<std::string> copies;
  for (auto& each : found) copies.push_back(std::move(each.second));
  return copies;
}

/// Whether `target` is a copy of the store kept by a start that did not finish its move, with nothing beside it that
/// the store itself has otherwise.
bool IsUnfinishedCopy(const std::string& path, const std::string& target) {
  if (!SameFile(path, target)) return false;
  for (const char* companion : kCompanions) {
    if (Exists(path + companion) && Exists(target + companion) && !SameFile(path + companion, target + companion)) {
      return false;
    }
  }
  return true;
}

/// The copy must take the writes that the original could not.
void CopyPrivately(const std::string& path, const std::string& target) {
  fs::copy_file(path, target);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

void RemoveWithCompanions(const std::string& path) {
  unlink(path.c_str());
  for (const char* companion : kCompanions) unlink((path + companion).c_str());
}

std::optional<std::string> NotAFile(const std::string& path) {
  std::vector<std::string> files = {path};
  for (const char* companion : kCompanions) files.push_back(path + companion);
  for (const std::string& file : files) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode)) continue;
    const char* kind = S_ISFIFO(status.st_mode) ? "a named pipe, " : S_ISDIR(status.st_mode) ? "a folder, " : "";
    return fmt::format("{} is {}not a file", file, kind);
  }
  return std::nullopt;
}

void RequireReadable(const std::string& path) {
  const auto refuse = [&](const std::string& problem, std::string_view remedy) {
    throw std::runtime_error(fmt::format("cannot read the save ({}). Nothing was changed; {}.", problem, remedy));
  };
  if (const auto odd = NotAFile(path)) refuse(*odd, "move it out of the data folder and start the game again");
  if (!Exists(path)) return;
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file >= 0) {
    close(file);
    return;
  }
  const int error = errno;
  std::error_code unread;
  const std::string target = fs::read_symlink(path, unread).string();
  if (error == ENOENT) {
    refuse(fmt::format("{} is a link to {}, which is not there", path, target),
           "put back what it links to, or remove the link, and start the game again");
  }
  if (error == ELOOP) {
    refuse(fmt::format("{} is a link that leads back to itself", path), "remove the link and start the game again");
  }
  struct stat status;
  const std::string mode =
      stat(path.c_str(), &status) == 0 ? fmt::format(" (its mode is {:03o})", status.st_mode & 0777) : "";
  refuse(fmt::format("{} may not be read{}: {}", path, mode, std::strerror(error)),
         "the game must be allowed to read and write the data folder and its files");
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || status.st_size == 0) return std::nullopt;
  FileIdentity identity{status.st_dev, status.st_ino, status.st_size, 0};
  std::ifstream file(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(status.st_size), '\0');
  file.read(bytes.data(), status.st_size);
  bytes.resize(static_cast<size_t>(file.gcount()));
  identity.contents = XXH3_64bits(bytes.data(), bytes.size());
  return identity;
}

bool EndsInsideAPage(const std::string& path, std::int64_t pageSize) {
  struct stat status;
  return pageSize > 0 && stat(path.c_str(), &status) == 0 && status.st_size % pageSize != 0;
}

bool IsFinished(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) return false;
  return std::ranges::none_of(kCompanions, [&](const char* companion) { return Exists(path + companion); });
}

bool NeedsWritesToRead(const std::string& path) {
  const std::string journal = path + "-journal";
  std::ifstream header(journal, std::ios::binary);
  // SQLite rolls back a journal that has a header, and passes over an empty or zeroed one.
  const bool unfinished = header && header.get() > 0;
  std::ifstream store(path, std::ios::binary);
  char mode = 0;
  const bool logged =
      Exists(path + "-wal") || (store.seekg(kJournalModeByte) && store.get(mode) && mode == kLogOfSaves);
  const std::string folder = fs::path(path).parent_path().string();
  return (unfinished || logged) && !(Writable(folder) && Writable(path));
}

std::optional<std::string> CutShortMove(const std::string& path) {
  for (const std::string& kept : KeptCopies(path)) {
    if (!IsUnfinishedCopy(path, kept)) continue;
    for (const char* companion : kCompanions) {
      if (!Exists(path + companion) && Exists(kept + companion)) return kept;
    }
  }
  return std::nullopt;
}

std::string KeepAside(const std::string& path) {
  for (const std::string& kept : KeptCopies(path)) {
    if (!IsUnfinishedCopy(path, kept)) continue;
    for (const char* companion : kCompanions) {
      if (Exists(path + companion) && !Exists(kept + companion)) KeepAs(path + companion, kept + companion);
    }
    // That start may have been stopped before its copy was on the disk.
    Sync(kept);
    for (const char* companion : kCompanions) {
      if (Exists(kept + companion)) Sync(kept + companion);
    }
    return kept;
  }
  std::string target;
  for (int number = 1; target.empty(); ++number) {
    target = fmt::format("{}{}{}", path, kAsideInfix, number);
    // A name is free only when nothing of the store is kept under it, not even what lies beside it.
    for (const char* companion : kCompanions) {
      if (Exists(target + companion)) target.clear();
    }
    if (Exists(target)) target.clear();
  }
  KeepAs(path, target);
  for (const char* companion : kCompanions) {
    if (Exists(path + companion)) KeepAs(path + companion, target + companion);
  }
  return target;
}

std::string TakePlace(const std::string& fresh, const std::string& path) {
  const std::string aside = Exists(path) ? KeepAside(path) : std::string();
  // Its journal must not meet the new file.
  for (const char* companion : kCompanions) {
    if (unlink((path + companion).c_str()) != 0 && errno != ENOENT) {
      throw std::runtime_error(fmt::format("cannot remove {}{}: {}", path, companion, std::strerror(errno)));
    }
  }
  if (rename(fresh.c_str(), path.c_str()) != 0) {
    throw std::runtime_error(fmt::format("cannot rename {} to {}: {}", fresh, path, std::strerror(errno)));
  }
  return aside;
}

PrivateCopy::PrivateCopy(const std::string& path, const std::string& companionsFrom) {
  std::string folder = (fs::temp_directory_path() / "rivet-rampart-save-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    throw std::runtime_error(fmt::format("cannot make a folder for a copy of {}: {}", path, std::strerror(errno)));
  }
  _folder = folder;
  _path = (fs::path(folder) / fs::path(path).filename()).string();
  try {
    CopyPrivately(path, _path);
    for (const char* companion : kCompanions) {
      const std::string from = (Exists(path + companion) ? path : companionsFrom) + companion;
      if (Exists(from)) CopyPrivately(from, _path + companion);
    }
  } catch (const fs::filesystem_error& error) {
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
    throw std::runtime_error(fmt::format("cannot copy {} to {}: {}", path, _folder, error.code().message()));
  }
}

PrivateCopy::~PrivateCopy() {
  std::error_code ignored;
  fs::remove_all(_folder, ignored);
}

}  // namespace engine
