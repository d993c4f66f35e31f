#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Bytes that the game never writes itself. They are kept as they are, so that rewriting the store loses nothing.
struct StoredBytes {
  std::string bytes;
  bool operator==(const StoredBytes&) const = default;
};

using StoredValue = std::variant<std::int64_t, double, std::string, StoredBytes>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;
using StoredKeys = std::set<std::string, std::less<>>;

class PrefsFile;

/// What a stored value is, as the log says it: "a whole number", "a real number", "text" or "bytes".
std::string_view KindOf(const StoredValue& value);

/// Keeps `value`, a value of `key`, in `values` under the key + ".corrupt-1", or the next number free. Gives the copy's
/// key, or none when there is nothing to keep (an empty text or no bytes) or one of those numbers already holds the
/// very same value.
std::optional<std::string> KeepNumberedCopy(StoredValues& values, std::string_view key, const StoredValue& value);

/// Texts and numbers that outlive the process. Every change stays in memory until Save().
class KeyValueStore {
 public:
  /// A store with no file behind it.
  KeyValueStore();
  ~KeyValueStore();

  /// Takes its contents from `folder`/prefs.db and saves there from now on. Whatever a damaged file still holds in
  /// readable form is kept, in a new file written before this returns, and what it no longer gives is taken from the
  /// last good copy beside it. Throws std::runtime_error when the folder is unusable or another game has it.
  void Open(const std::string& folder);

  /// Where saves of earlier versions kept the mark of the grants, a number that each save that writes a grant
  /// renews, and that the last good copy holds too while it holds the grants as they were last saved. The header of
  /// the file keeps it now, where damage that takes the rows cannot take it with them; a file of an earlier version
  /// is read by these rows until it is next saved.
  static constexpr std::string_view kGrantsMarkKey = "GrantsMark";
  static constexpr std::string_view kGrantsMarkAfterKey = "~GrantsMark";

  /// What keeps a value of an owner from being one that the game can play, such as a text that does not parse, as the
  /// log says it; none when it can be played.
  using Unusable = std::function<std::optional<std::string>(const StoredValue&)>;
  /// Keys that come from the same file as `owner`, present or absent, because what they grant once is paid into it or
  /// paid for by it: the player could otherwise be paid twice, or paid what the progress never paid for. Open settles
  /// first which owner the game plays: the file's own, when it gives one that is not `unusable` (any value, without
  /// it); the last good copy's, when the file's is damaged or cannot be used; or none, where neither holds one. Only
  /// then are its grants read: those of a file whose owner is not played are kept under numbered keys and never paid. A
  /// grant whose own row is damaged while its owner reads comes from the copy, where the copy holds it as it was last
  /// saved. Set before Open.
  void Tie(std::string_view owner, std::initializer_list<std::string_view> grants, Unusable unusable = {});
  /// Tells the store that the game has read what it holds. While the start met no damage of any kind and took nothing
  /// from the copy, and no value has been found unusable since, what it holds is kept as the last good copy, now or at
  /// the next save that succeeds, again at each save that writes a grant, and every few minutes at a save.
  void KeepLastGood();
  /// For a key whose value cannot be used: puts back what the last good copy holds under it, with the grants tied to
  /// it as the copy holds them, and says so in the log. False when the copy holds nothing else for it, or the key
  /// is a grant whose owner still stands.
  bool TakeLastGood(std::string_view key);

  bool HasKey(std::string_view key) const;
  /// The getters give `fallback` when the key is absent or holds what they cannot give: a value of another kind, or a
  /// number beyond the range of the type asked for. Such a value is kept as `KeepCopy` does, with one warning that says
  /// where, so that whatever replaces it loses nothing; then they give what the last good copy holds under the key, if
  /// they can, and otherwise the value stays where it is.
  std::string GetString(std::string_view key, std::string_view fallback = {});
  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0);

  /// Whatever the key holds, of any kind, or none. Changes nothing.
  std::optional<StoredValue> GetValue(std::string_view key) const;

  /// Copies what the key holds, exactly and of the same kind, as `KeepNumberedCopy` does. Gives the copy's key, or none
  /// when the key holds nothing or nothing is kept.
  std::optional<std::string> KeepCopy(std::string_view key);
  /// Where a copy lies, for the log: its key and the file.
  std::string DescribeCopy(std::string_view copy) const;

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetValue(std::string_view key, StoredValue value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes what changed since the last save in one durable transaction. A failure is logged and leaves the previous
  /// save whole; what it did not write is written by the next save that succeeds.
  bool Save();
  /// True while changes wait for a save, as they do after a save that failed, or while the file still lacks what was
  /// read from one that could not be replaced.
  bool HasUnsavedChanges() const;
  /// True from a save that failed to write until one succeeds.
  bool SaveFails() const { return _saveFails; }
  /// The file behind the store, or empty while it has none.
  std::string FilePath() const;

 private:
  /// What the key holds, if it is a T; a value of another kind is kept aside.
  template <class T>
  const T* Find(std::string_view key, std::string_view kind);
  /// Keeps a value that a getter cannot give, and says why and where. True when the last good copy gave another.
  bool KeepUnusable(std::string_view key, std::string_view problem);
  /// Settles which value of the owner the game plays, and so where its grants come from.
  void SettleOwner(const std::string& owner, const Unusable& unusable);
  /// Keeps every grant of the owner that the store holds under a numbered key, never to be paid, and removes it.
  void SetAsideGrants(const std::string& owner, std::string_view why);
  /// Whether the last good copy holds the grants as the file last saved them.
  bool CopyHoldsTheGrants();
  /// The mark of a save that writes a grant: one past both the store's and the copy's, so the same play gives the same
  /// save.
  std::int64_t NextGrantsMark();
  /// Takes from the last good copy what the file did not give at the start.
  void TakeUntold();
  /// Takes the key from the last good copy, and the grants tied to it as the copy holds them, present or absent,
  /// unless the game has set or deleted them since. What the store held of those grants is kept under numbered keys.
  /// Gives the grants that changed.
  StoredKeys TakeWithGrants(const std::string& key, const StoredValues& good);
  /// Sets the key to what the copy gives, or removes it.
  void Take(const std::string& key, const std::optional<StoredValue>& value);
  void Put(std::string_view key, std::optional<StoredValue> value);
  void RefreshLastGood();

  StoredValues _values;
  std::unique_ptr<PrefsFile> _file;
  StoredKeys _changed;
  /// Each grant with its owner, and each owner with what it takes to be usable.
  std::map<std::string, std::string, std::less<>> _ties;
  std::map<std::string, Unusable, std::less<>> _owners;
  /// Keys that the game has set or deleted since the start, and those taken from the last good copy.
  StoredKeys _touched;
  StoredKeys _taken;
  /// Whether a value was found unusable since the start.
  bool _setAside = false;
  bool _keepsLastGood = false;
  /// When the last good copy was last kept in this run.
  std::optional<std::chrono::steady_clock::time_point> _lastGoodKept;
  bool _saveFails = false;
};

/// The running engine's store: empty and in memory until the application opens it on the data folder.
KeyValueStore& Prefs();

}  // namespace engine
