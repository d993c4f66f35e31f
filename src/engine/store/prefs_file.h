#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "engine/store/prefs_folder.h"

namespace engine {

/// The SQLite file behind the key-value store. While one exists, no other can be made on the same folder.
/// Every failure is a std::runtime_error that names the file.
struct Reading;

class PrefsFile {
 public:
  explicit PrefsFile(const std::string& folder);
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  /// Every value that the file still holds in readable form; a missing file reads as empty. Writes nothing to the
  /// file: one that is damaged or refuses to be written stays as it is until the first Write, which puts all that the
  /// store decided in a new file in its place, in one step, and keeps the old one aside under a numbered name. When no
  /// new file can be written, the old one stays, and the next write replaces it. A file that cannot be read for
  /// another reason, such as a lock or a failing disk, is left as it is, and the error says what to do.
  StoredValues Read();
  /// Brings the file up to `values`, wholly or not at all, with the grants' mark in its header. Only the keys in
  /// `changed` are written, unless the file is still to be replaced, or turns out to be damaged now: then it is
  /// replaced by one that holds all of `values`. A file that was removed, emptied or replaced since the last read or
  /// write gets all of `values` too.
  void Write(const StoredValues& values, const StoredKeys& changed, std::optional<std::int64_t> grantsMark);
  /// Whether anything else wrote, removed, emptied or replaced the file since the game last read or wrote it.
  bool ChangedByAnother() const;
  /// False while the file is still to be replaced by one that holds every value.
  bool HoldsAll() const { return !_replace; }

  /// Whether the start found the file sound, and read every value it holds.
  bool ReadSound() const { return _readSound; }
  /// Whether the file, as the start read it, tells of the key: it gave a value for it, or shows it absent. A damaged
  /// file may not tell of every key, and a missing one, or one that holds nothing, tells of none.
  bool Tells(std::string_view key) const;
  bool TellsAll() const { return _complete && _lost.empty(); }

  /// The mark that the file holds of the grants it last wrote, kept where damage that takes rows cannot take it: in
  /// the header, with a check of its own. None where it holds none that checks.
  std::optional<std::int64_t> GrantsMark() const { return _grantsMark; }
  /// What the last good copy beside the file holds, or none when there is none that is sound. Read on first use, and
  /// again once it changed since; a damaged one is kept aside once.
  const std::optional<StoredValues>& LastGood();
  std::optional<std::int64_t> LastGoodMark() {
    LastGood();
    return _lastGoodMark;
  }
  /// Puts `values` in the last good copy's place, wholly or not at all.
  void KeepLastGood(const StoredValues& values, std::optional<std::int64_t> grantsMark);
  const std::string& LastGoodPath() const { return _lastGoodPath; }

  const std::string& Path() const { return _path; }

 private:
  /// Finishes the move of a new file that a killed start or save left whole beside the store. Gives what it holds when
  /// it cannot take the store's place yet, and so is read where it is.
  std::optional<StoredValues> FinishMove();
  /// Reads the last good copy on first use. At the start, a copy that cannot be read for a reason other than damage
  /// stops it, as the store does; later, such a copy is not used.
  const std::optional<StoredValues>& ReadLastGood(bool starting);
  /// What the start read of a file that is damaged or refuses writes, for the line of its replacement.
  struct Unreplaced {
    std::optional<std::string> damage;
    std::string inventory;
    bool nothing = false;
  };
  /// Puts what the store decided at the start in a new file in place of the one it read, and says so.
  void ReplaceAtStart(const StoredValues& values, const Unreplaced& read);
  /// Write, with the mark already in place.
  void WriteValues(const StoredValues& values, const StoredKeys& changed);
  /// Writes the values into a new file, keeps the old one aside and puts the new one in its place. Gives where the
  /// old one went.
  std::string Replace(const StoredValues& values);
  /// What the start learnt of the file: the values it gave, whether it was sound, whether a key it did not give is
  /// absent, and the keys it could not read.
  void Learn(const StoredValues& values, bool sound, bool complete, StoredKeys lost);

  std::string _path;
  std::string _lastGoodPath;
  int _folderLock = -1;
  bool _replace = false;
  bool _readSound = false;
  /// What the start read: the keys it gave, whether a key it did not give is absent, and which keys it could not read.
  StoredKeys _given;
  bool _complete = false;
  StoredKeys _lost;
  std::optional<Unreplaced> _unreplaced;
  std::optional<std::int64_t> _grantsMark;
  std::optional<std::optional<StoredValues>> _lastGood;
  std::optional<std::int64_t> _lastGoodMark;
  /// The copy as it was last read or written.
  std::optional<FileIdentity> _lastGoodRead;
  /// The file as the game last read or wrote it.
  std::optional<FileIdentity> _read;
};

/// The keys as one line of the log can hold them.
std::string NameKeys(const StoredKeys& keys);

}  // namespace engine
