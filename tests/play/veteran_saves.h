#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/play/long_play_test.h"

namespace play {

/// What a start or a file gives: every key, and every member of the progress as "PlayerProgress3/NAME", each written
/// out with its kind, so that two are equal exactly when they hold the same.
using Holdings = std::map<std::string, std::string, std::less<>>;

extern const std::string kProgressKey;
/// The prefix of a member of the progress in `Holdings`.
extern const std::string kFieldOf;
/// What is paid once into the progress, and comes from the last good copy only together with it.
extern const std::set<std::string, std::less<>> kGrants;

std::string Describe(const engine::StoredValue& value);
/// The progress, member by member; a text that is no object stands as it is under its key.
void AddProgress(Holdings& holdings, const std::string& text);
const std::string* Find(const Holdings& holdings, const std::string& name);
/// The names that any of them holds, but for the store's own bookkeeping.
std::set<std::string> NamesIn(std::initializer_list<const Holdings*> all);
bool IsNumberedCopy(const std::string& key);
/// The key that a numbered copy is kept for, or the key itself.
std::string KeptFor(const std::string& key);
/// The keys that SQLite itself still reads from the file's table, as far as it can, whatever its index says.
std::set<std::string> KeysIn(const std::string& path);
/// The grants' mark that the file's header holds, with its check, as bytes; none where it holds none.
std::optional<std::string> GrantsMarkOf(const std::string& bytes);

/// A byte of a save that the table or its key index is built of, and which part of it the byte is.
struct LaidByte {
  size_t at;
  std::string part;
};

/// Where a save's file header, and every page header, cell pointer, cell header and record header of the table of
/// values lie, and every byte of the cells of its key index, as SQLite's file format lays them out.
std::vector<LaidByte> LayoutOf(const std::string& file);
/// The bytes of the stored value of each key, in the table's own page (a long value runs on into other pages).
std::map<std::string, std::vector<size_t>> ValueBytesOf(const std::string& file);
/// The bytes of each key's own name in the table.
std::map<std::string, std::vector<size_t>> KeyBytesOf(const std::string& file);
/// The byte of the serial type of each key's value.
std::map<std::string, size_t> ValueKindOf(const std::string& file);

/// A save as the game left it, and the last good copy that it left beside it.
struct SavedFiles {
  std::string save, copy;
};

/// A played veteran who owes every grant: the wheel's prize, kept offline coins, waiting gifts and offered boxes. Each
/// save is a session of play past its copy, and differs from it in gems, gold, stage and `GoldGiftChance`.
struct Veteran {
  int stage;
  /// The copy as a sound start keeps it, one save point older, where no grant changed since: the grants, and their
  /// mark, are as the save holds them.
  SavedFiles grantsKept;
  /// The copy as a start that met damage left it, while play went on and every grant changed, so that it holds other
  /// grants under another mark; the save is at the stage before.
  SavedFiles grantsMoved;
};

/// What the game started with, and what lay beside it once the loading screen had gone.
struct Outcome {
  Holdings start, copy;
  std::string copyBytes, stopped;
  /// The files that the start kept aside as damaged, of the save and of the copy.
  int savesSetAside = 0, copiesSetAside = 0, warnings = 0;
};

/// The stages of the three veterans.
constexpr int kVeteranStages[] = {4, 12, 20};

class VeteranSaveTest : public LongPlayTest {
 protected:
  /// Plays a veteran up to this stage, in three sessions that each end in a kill after a save point.
  Veteran PlayVeteran(int stage);
  /// Starts on these files, lets the loading screen go, which is when a sound start refreshes the copy, and quits.
  Outcome StartOn(const std::optional<std::string>& store, const std::optional<std::string>& lastGood,
                  const std::set<std::string>& named);
  /// What a store on these bytes alone gives.
  Holdings HoldingsOf(const std::string& bytes);

  support::TempFolder scratch;
  const std::string save = folder / "prefs.db", copy = save + ".last-good";
  engine::DateTime now;
};

}  // namespace play
