#include <fmt/ranges.h>
#include <sqlite3.h>

#include <bit>
#include <filesystem>
#include <iostream>
#include <random>

#include "core/economy/treasure_chest_control.h"
#include "engine/base/files.h"
#include "engine/store/stored_column.h"
#include "tests/play/veteran_saves.h"

namespace play {
namespace {

constexpr size_t kPageSize = 4096;
/// What a veteran has and a new player has not: when a start gives either as a new game has it, it began afresh.
const std::string kVeteranFields[] = {"PlayerProgress3/WaveLevel", "PlayerProgress3/Level"};

/// How the damaged file lies: the save damaged beside a sound copy, or the copy damaged beside a sound save or none.
enum class Damaged { Save, CopyBesideTheSave, CopyAlone };

/// The counts of the damaged starts, and what each that went wrong held. The first counts must all be 0.
struct Tally {
  int starts = 0, afresh = 0, neither = 0, lost = 0, renamed = 0, damagedCopyUsed = 0, refreshed = 0,
      replacedAfterDamage = 0, grantLost = 0, paidTwice = 0, paidWithoutPrice = 0, stopped = 0;
  // Counted, not faults.
  int numbered = 0, savesSetAside = 0, copiesSetAside = 0, grantKeptAside = 0, grantUntold = 0;
  std::vector<std::string> faults;

  void Add(const Tally& other) {
    starts += other.starts, afresh += other.afresh, neither += other.neither, lost += other.lost;
    renamed += other.renamed, damagedCopyUsed += other.damagedCopyUsed, refreshed += other.refreshed;
    replacedAfterDamage += other.replacedAfterDamage, grantLost += other.grantLost, paidTwice += other.paidTwice;
    paidWithoutPrice += other.paidWithoutPrice, stopped += other.stopped, numbered += other.numbered;
    savesSetAside += other.savesSetAside, copiesSetAside += other.copiesSetAside;
    grantKeptAside += other.grantKeptAside, grantUntold += other.grantUntold;
    faults.insert(faults.end(), other.faults.begin(), other.faults.end());
  }

  void Print(const std::string& what) const {
    std::cout << fmt::format(
        "{}: {} starts: {} started the veteran afresh while the copy was sound, {} gave a real key a value that "
        "neither file held, {} lost a key that the copy holds, {} carried a damaged key name, {} used a damaged copy, "
        "{} refreshed the copy with a damaged value, {} replaced the copy after meeting damage, {} lost a grant, {} "
        "paid a grant twice, {} paid a grant without its price, {} stopped; counted: {} kept a value under a numbered "
        "key, {} set the save aside, {} set the copy aside, {} kept a grant aside that the copy could not tell, {} "
        "gave no grant where the copy could not tell it and no row of it read\n",
        what, starts, afresh, neither, lost, renamed, damagedCopyUsed, refreshed, replacedAfterDamage, grantLost,
        paidTwice, paidWithoutPrice, stopped, numbered, savesSetAside, copiesSetAside, grantKeptAside, grantUntold);
  }

  void Expect() const {
    for (const int count : {afresh, neither, lost, renamed, damagedCopyUsed, refreshed, replacedAfterDamage, grantLost,
                            paidTwice, paidWithoutPrice, stopped}) {
      EXPECT_EQ(count, 0);
    }
    constexpr size_t kShown = 40;
    if (!faults.empty()) {
      ADD_FAILURE() << faults.size() << " faults, such as:\n"
                    << fmt::format("{}",
                                   fmt::join(faults.begin(), faults.begin() + std::min(kShown, faults.size()), "\n"));
    }
  }
};

/// Flips one bit of a copy of the bytes.
std::string Flipped(std::string bytes, size_t at, int bit) {
  bytes.at(at) = static_cast<char>(bytes[at] ^ (1 << bit));
  return bytes;
}

/// Which copy lies beside the veteran's save: one that holds the grants as the save does, or one that holds others.
enum class Copy { GrantsKept, GrantsMoved };

using Case = std::tuple<int, Copy>;

std::string NameOf(const Case& tested) {
  return fmt::format("Stage{}{}", std::get<0>(tested),
                     std::get<1>(tested) == Copy::GrantsKept ? "GrantsKept" : "GrantsMoved");
}

/// How the save's rows lie: as play left them, where a save that changes the grants alone writes them beside the
/// progress, or written anew with the progress first and the grants last, with a few long texts between them that
/// put the grants on a page of their own.
enum class Layout { AsPlayed, GrantsApart };

/// The save with its rows written anew in that order, as a save that writes every value writes them, with their
/// checks and the header's mark as they were.
std::string LaidApart(const std::string& bytes, const std::string& scratch) {
  engine::WriteFile(scratch, bytes);
  sqlite3* database = nullptr;
  EXPECT_EQ(sqlite3_open(scratch.c_str(), &database), SQLITE_OK);
  const auto run = [&](const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  };
  std::string grants;
  for (const std::string& grant : kGrants) grants += fmt::format("{}'{}'", grants.empty() ? "" : ", ", grant);
  run("BEGIN; CREATE TEMP TABLE laid AS SELECT * FROM prefs; DELETE FROM prefs");
  run("INSERT INTO prefs SELECT * FROM laid WHERE key = 'PlayerProgress3'");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(database, "INSERT INTO prefs VALUES(?, ?, ?)", -1, &insert, nullptr);
  for (int note = 0; note < 3; ++note) {
    const std::string key = fmt::format("kept note {}", note), text(1'500, static_cast<char>('a' + note));
    engine::BindText(insert, 1, key);
    engine::BindText(insert, 2, text);
    sqlite3_bind_int64(insert, 3, engine::RowCheck(key, text));
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  run(fmt::format("INSERT INTO prefs SELECT * FROM laid WHERE key != 'PlayerProgress3' ORDER BY key IN ({}), key",
                  grants));
  run("DROP TABLE laid; COMMIT");
  sqlite3_close(database);
  return engine::ReadFile(scratch).value();
}

/// Damages a played veteran's save or its last good copy, and compares each start key by key and member by member of
/// the progress with a start on the sound save and one on the sound copy.
class DamageMeasure : public VeteranSaveTest {
 protected:
  void Prepare(const Case& tested, Layout layout = Layout::AsPlayed) {
    stage = std::get<0>(tested);
    copyKind = std::get<1>(tested);
    const Veteran veteran = PlayVeteran(stage);
    const SavedFiles& files = copyKind == Copy::GrantsKept ? veteran.grantsKept : veteran.grantsMoved;
    sound = layout == Layout::AsPlayed ? files.save : LaidApart(files.save, scratch / "laid.db");
    const auto values = ValueBytesOf(sound);
    const size_t progressPage = values.at("PlayerProgress3").front() / kPageSize;
    for (const std::string& grant : kGrants) {
      const bool apart = values.at(grant).front() / kPageSize != progressPage;
      ASSERT_EQ(apart, layout == Layout::GrantsApart) << grant;
    }
    good = files.copy;
    engine::WriteFile(scratch / "save.db", sound);
    keys = KeysIn(scratch / "save.db");
    engine::WriteFile(scratch / "copy.db", good);
    keys.merge(KeysIn(scratch / "copy.db"));

    fresh = StartOn(std::nullopt, std::nullopt, keys);
    fromTheSave = StartOn(sound, good, keys);
    fromTheCopy = StartOn(good, std::nullopt, keys);
    goodHolds = HoldingsOf(good);
    const Outcome again = StartOn(sound, good, keys);
    ASSERT_EQ(again.start, fromTheSave.start) << "the start is not the same every time";
    ASSERT_EQ(again.copy, fromTheSave.copy) << "the copy it keeps is not the same every time";
    ASSERT_EQ(fromTheSave.savesSetAside + fromTheSave.copiesSetAside + fromTheCopy.savesSetAside, 0);
    ASSERT_EQ(fromTheSave.stopped + fromTheCopy.stopped, "");
    for (const std::string& field : kVeteranFields) ASSERT_NE(Find(fromTheCopy.start, field), nullptr) << field;
    ASSERT_GT(std::stoi(fromTheSave.start[kFieldOf + "WaveLevel"]),
              std::stoi(fromTheCopy.start[kFieldOf + "WaveLevel"]));
    for (const std::string& name : {kFieldOf + "Gems", kFieldOf + "_Gold", std::string("GoldGiftChance")}) {
      ASSERT_NE(fromTheSave.start[name], fromTheCopy.start[name]) << name << " does not tell the files apart";
    }
    for (const std::string& grant : kGrants) {
      ASSERT_NE(Find(fromTheSave.start, grant), nullptr) << grant << " is not owed";
      ASSERT_NE(Find(fromTheCopy.start, grant), nullptr) << grant << " is not owed by the copy";
      // Each grant tells the copies apart: the same in both, or another in each.
      const bool same = fromTheSave.start[grant] == fromTheCopy.start[grant];
      ASSERT_EQ(same, copyKind == Copy::GrantsKept) << grant;
    }
    // The copy can tell what a grant was where it holds the sound save's mark of the grants: as a store that writes
    // the mark keeps it, or as the copy was played, where no mark is written.
    if (const std::optional<std::string> mark = GrantsMarkOf(sound)) {
      ASSERT_EQ(mark == GrantsMarkOf(good), copyKind == Copy::GrantsKept);
    }
    copyCanTell = copyKind == Copy::GrantsKept;
  }

  /// Where the progress that a start plays came from: "save", "copy", "new" or "mixed".
  std::string SourceOf(const Holdings& start) const {
    const auto same = [&](const Holdings& reference) {
      return std::ranges::all_of(NamesIn({&start, &reference}), [&](const std::string& name) {
        if (!name.starts_with(kFieldOf)) return true;
        const std::string *one = Find(start, name), *other = Find(reference, name);
        return one == other || (one && other && *one == *other);
      });
    };
    if (same(fromTheSave.start)) return "save";
    if (same(fromTheCopy.start)) return "copy";
    for (const std::string& field : kVeteranFields) {
      if (!Find(start, field) || *Find(start, field) == *Find(fresh.start, field)) return "new";
    }
    return "mixed";
  }

  /// Starts on the damaged files and counts what went wrong.
  void Judge(Tally& tally, const std::string& damage, Damaged damaged, const std::string& bytes) {
    const std::string kept = scratch / "damaged.db";
    engine::WriteFile(kept, bytes);
    std::set<std::string> named = keys;
    named.merge(KeysIn(kept));
    const bool saveDamaged = damaged == Damaged::Save;
    const Outcome outcome =
        saveDamaged ? StartOn(bytes, good, named)
                    : StartOn(damaged == Damaged::CopyAlone ? std::nullopt : std::optional(sound), bytes, named);
    ++tally.starts;
    tally.savesSetAside += outcome.savesSetAside > 0;
    tally.copiesSetAside += outcome.copiesSetAside > 0;
    if (!outcome.stopped.empty()) {
      ++tally.stopped;
      tally.faults.push_back(fmt::format("{}: the start stopped: {}", damage, outcome.stopped));
      return;
    }
    // The starts on sound files that this one may give values of.
    std::vector<const Outcome*> sound;
    if (damaged != Damaged::CopyAlone) sound.push_back(&fromTheSave);
    if (damaged != Damaged::CopyBesideTheSave) sound.push_back(&fromTheCopy);
    const bool copySetAside = outcome.copiesSetAside > 0;
    std::set<std::string> faulty;
    const auto fault = [&](const std::string& kind, const std::string& name, const std::string& what = "") {
      faulty.insert(kind);
      const std::string* gives = Find(outcome.start, name);
      tally.faults.push_back(
          fmt::format("{}: {} {}: gives {}; the save's start {}, the copy's {}{}", damage, kind, name,
                      gives ? gives->substr(0, 90) : "nothing",
                      Find(fromTheSave.start, name) ? Find(fromTheSave.start, name)->substr(0, 90) : "nothing",
                      Find(fromTheCopy.start, name) ? Find(fromTheCopy.start, name)->substr(0, 90) : "nothing", what));
    };
    const auto heldBy = [&](const Outcome& reference, const std::string& name, const std::string* given) {
      const std::string* held = Find(reference.start, name);
      return held == given || (held && given && *held == *given);
    };

    const std::string source = SourceOf(outcome.start);
    const bool afresh = source == "new";
    if (afresh && !(damaged == Damaged::CopyAlone && copySetAside)) fault("afresh", kFieldOf + "WaveLevel");
    bool numbered = false;
    for (const std::string& name : NamesIn({&outcome.start, &fromTheSave.start, &fromTheCopy.start})) {
      if (kGrants.contains(name)) continue;
      const std::string* given = Find(outcome.start, name);
      if (given && IsNumberedCopy(name)) {
        numbered = numbered || !Find(fromTheSave.start, name);
        continue;
      }
      if (std::ranges::any_of(sound, [&](const Outcome* each) { return heldBy(*each, name, given); })) {
        if (copySetAside && given && !heldBy(fromTheSave, name, given) && !heldBy(fresh, name, given)) {
          fault("a damaged copy used for", name);
        }
        continue;
      }
      const bool real = Find(fromTheSave.start, name) || Find(fromTheCopy.start, name) || Find(fresh.start, name);
      if (given && !real) {
        fault("a damaged key name carried:", name);
      } else if (given && !(afresh && heldBy(fresh, name, given))) {
        fault("neither file held", name);
      } else if (!afresh && !(damaged == Damaged::CopyAlone && copySetAside)) {
        fault("lost", name);
      }
    }

    // Each grant goes as the file that the progress came from holds it.
    for (const std::string& grant : kGrants) {
      const std::string* given = Find(outcome.start, grant);
      const std::string *ofTheSave = Find(fromTheSave.start, grant), *ofTheCopy = Find(fromTheCopy.start, grant);
      const std::string* owed = source == "copy" ? ofTheCopy : source == "new" ? nullptr : ofTheSave;
      if (given == owed || (given && owed && *given == *owed)) continue;
      // Only the save's damage asks the copy for a grant whose progress the save still gives.
      const bool copyTells = damaged == Damaged::Save && source == "save" && copyCanTell;
      const bool keptAside = std::ranges::any_of(outcome.start, [&](const auto& held) {
        return IsNumberedCopy(held.first) && KeptFor(held.first) == grant && !Find(fromTheSave.start, held.first);
      });
      if (!given && keptAside && !copyTells) {
        ++tally.grantKeptAside;
      } else if (!given && !copyTells && source == "save") {
        // What its row held is gone with it, and the copy holds another grant: nothing is owed that anyone can tell.
        ++tally.grantUntold;
      } else if (!given) {
        fault("a grant lost:", grant, copyTells ? " (the copy holds it)" : "");
      } else if (source == "save" && ofTheCopy && *given == *ofTheCopy) {
        fault("a grant paid twice:", grant);
      } else if (source == "copy" || source == "new") {
        fault("a grant paid without its price:", grant, " (the progress is the " + source + "'s)");
      } else {
        fault("neither file held", grant);
      }
    }

    // The copy afterwards holds what it held, or what a sound start writes into it.
    // A damaged copy alone is set aside, and the new player's start then writes one of its own.
    std::vector<const Holdings*> copies = {&goodHolds, &fromTheSave.copy, &fromTheCopy.copy};
    if (damaged == Damaged::CopyAlone && copySetAside) copies.push_back(&fresh.copy);
    for (const std::string& name : NamesIn({&outcome.copy, &goodHolds, &fromTheSave.copy, &fromTheCopy.copy})) {
      const std::string* holds = Find(outcome.copy, name);
      if (holds && IsNumberedCopy(name)) continue;
      const bool soundValue = std::ranges::any_of(copies, [&](const Holdings* was) {
        const std::string* held = Find(*was, name);
        return held == holds || (held && holds && *held == *holds);
      });
      if (soundValue) continue;
      const bool real = Find(goodHolds, name) || Find(fromTheSave.copy, name) || Find(fromTheCopy.copy, name);
      faulty.insert(real || !holds ? "refreshed" : "a damaged key name carried:");
      tally.faults.push_back(fmt::format("{}: the copy {} {}: holds {}; it held {}", damage,
                                         real ? "was refreshed with" : "carries the damaged name", name,
                                         holds ? holds->substr(0, 90) : "nothing",
                                         Find(goodHolds, name) ? Find(goodHolds, name)->substr(0, 90) : "nothing"));
    }
    // What the start shows of the damage it met: the save kept aside, or a value kept under a numbered key.
    const bool metDamage = outcome.savesSetAside > 0 || numbered;
    if (saveDamaged && metDamage && outcome.copyBytes != good) {
      faulty.insert("replaced");
      tally.faults.push_back(damage + ": the start met damage and replaced the copy");
    }

    tally.afresh += faulty.contains("afresh");
    tally.neither += faulty.contains("neither file held");
    tally.lost += faulty.contains("lost");
    tally.renamed += faulty.contains("a damaged key name carried:");
    tally.damagedCopyUsed += faulty.contains("a damaged copy used for");
    tally.refreshed += faulty.contains("refreshed");
    tally.replacedAfterDamage += faulty.contains("replaced");
    tally.grantLost += faulty.contains("a grant lost:");
    tally.paidTwice += faulty.contains("a grant paid twice:");
    tally.paidWithoutPrice += faulty.contains("a grant paid without its price:");
    tally.numbered += numbered;
  }

  std::string Label() const {
    return fmt::format("the stage {} veteran's, beside the copy {},", stage,
                       copyKind == Copy::GrantsKept ? "that holds its grants" : "that holds other grants");
  }

  int stage = 0;
  Copy copyKind = Copy::GrantsKept;
  bool copyCanTell = false;
  std::string sound, good;
  std::set<std::string> keys;
  Outcome fresh, fromTheSave, fromTheCopy;
  Holdings goodHolds;
};

class DamagedSaveMeasureTest : public DamageMeasure, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override { Prepare(GetParam()); }
};

/// The aimed flips, in shards that run side by side: the tested case, how the save is laid out, and which of how
/// many shards.
using Shard = std::tuple<int, Copy, Layout, int>;
/// How many shards the aimed flips take at full length.
constexpr int kAimedShards = 8;

class DamagedSaveAimedTest : public DamageMeasure, public testing::WithParamInterface<Shard> {
 protected:
  void SetUp() override { Prepare({std::get<0>(GetParam()), std::get<1>(GetParam())}, std::get<2>(GetParam())); }
};

TEST_P(DamagedSaveMeasureTest, NoSingleFlippedBitOfTheSaveCostsTheVeteranWhatEitherFileHolds) {
  std::mt19937 random(stage);
  Tally tally;
  for (int flip = 0; flip < Share(40, 2500); ++flip) {
    const size_t at = random() % sound.size();
    const int bit = static_cast<int>(random() % 8);
    Judge(tally, fmt::format("save byte {} bit {}", at, bit), Damaged::Save, Flipped(sound, at, bit));
  }
  tally.Print(Label() + " uniform flips of the save");
  tally.Expect();
}

TEST_P(DamagedSaveMeasureTest, NoSingleFlippedBitOfTheCopyIsUsedOrCarried) {
  std::mt19937 random(100 + stage);
  Tally besideTheSave, alone;
  for (int flip = 0; flip < Share(20, 1000); ++flip) {
    const size_t at = random() % good.size();
    const int bit = static_cast<int>(random() % 8);
    const bool withTheSave = flip % 2 == 0;
    Judge(withTheSave ? besideTheSave : alone,
          fmt::format("copy byte {} bit {}{}", at, bit, withTheSave ? "" : " with no save"),
          withTheSave ? Damaged::CopyBesideTheSave : Damaged::CopyAlone, Flipped(good, at, bit));
  }
  besideTheSave.Print(Label() + " uniform flips of the copy beside the sound save");
  alone.Print(Label() + " uniform flips of the copy where the save is gone");
  besideTheSave.Add(alone);
  besideTheSave.Expect();
}

/// Every bit of every byte that the table and its key index are built of, save the values themselves: at full length,
/// each shard takes every `kAimedShards`th of them; in every run, every 89th.
TEST_P(DamagedSaveAimedTest, NoFlipAimedAtTheTablesStructureCostsTheVeteranWhatEitherFileHolds) {
  const std::vector<LaidByte> layout = LayoutOf(sound);
  ASSERT_GT(layout.size(), 300);
  const size_t every = Share(89, kAimedShards);
  const auto shard = static_cast<size_t>(std::get<3>(GetParam()));
  std::map<std::string, Tally> tallies;
  for (size_t flip = (stage + shard) % every; flip < 8 * layout.size(); flip += every) {
    const LaidByte& byte = layout[flip / 8];
    const int bit = static_cast<int>(flip % 8);
    Judge(tallies[byte.part], fmt::format("{} byte {} bit {}", byte.part, byte.at, bit), Damaged::Save,
          Flipped(sound, byte.at, bit));
  }
  Tally all;
  for (const auto& [part, tally] : tallies) {
    tally.Print(fmt::format("{} flips of the save's {} (shard {})", Label(), part, shard));
    all.Add(tally);
  }
  all.Expect();
}

/// In every run, the damage that is most telling: one bit of the cell count of the progress's page, of each rowid,
/// of each key name and of each grant's value, a value's kind turned to NULL, and the header's write version.
TEST_P(DamagedSaveMeasureTest, TheFlipsThatTellTheRowFromItsValueCostNothing) {
  std::vector<std::pair<std::string, std::string>> damages;
  const auto flip = [&](const std::string& what, size_t at, int bit) {
    damages.emplace_back(fmt::format("{} (byte {} bit {})", what, at, bit), Flipped(sound, at, bit));
  };
  const std::map<std::string, std::vector<size_t>> values = ValueBytesOf(sound), names = KeyBytesOf(sound);
  const size_t progressAt = values.at(kProgressKey).front();
  const size_t progressPage = progressAt - progressAt % kPageSize;
  const size_t count = progressPage + (progressPage == 0 ? 100 : 0) + 4;
  flip("the cell count of the progress's page", count, 0);
  // One cell fewer: the last row of the page is orphaned, and with it any pages that its value runs on into.
  damages.emplace_back("the cell count of the progress's page, one less", sound);
  damages.back().second[count] = static_cast<char>(sound[count] - 1);
  for (const LaidByte& byte : LayoutOf(sound)) {
    if (byte.part != "table cell header" || byte.at < progressPage || byte.at >= progressPage + kPageSize) continue;
    flip("a rowid or a payload size", byte.at, 0);
  }
  for (const auto& [key, at] : ValueKindOf(sound)) {
    const auto kind = static_cast<uint8_t>(sound[at]);
    if (std::has_single_bit(kind)) flip(key + "'s kind, to NULL", at, std::countr_zero(kind));
  }
  for (const auto& [key, bytes] : names) flip(key + "'s name", bytes.at(bytes.size() / 2), 1);
  for (const std::string& grant : kGrants)
    flip(grant + "'s value", values.at(grant).at(values.at(grant).size() / 2), 2);
  for (const size_t at : {18, 19}) {
    for (const int bit : {0, 1}) flip("the header's write and read version", at, bit);
  }
  Tally tally;
  for (const auto& [damage, bytes] : damages) Judge(tally, damage, Damaged::Save, bytes);
  tally.Print(Label() + " telling flips");
  tally.Expect();
}

TEST_P(DamagedSaveMeasureTest, NoLengthTheSaveIsCutToCostsTheVeteranWhatEitherFileHolds) {
  std::set<size_t> lengths;
  for (size_t length = 0; length < sound.size(); length += 61) lengths.insert(length);
  for (size_t page = 0; page < sound.size(); page += kPageSize) {
    for (size_t past = 0; past < 40 && page + past < sound.size(); ++past) lengths.insert(page + past);
  }
  // In every run, a share spread over the whole file.
  const size_t every = Share(10, 1);
  Tally tally;
  size_t index = 0;
  for (const size_t length : lengths) {
    if (index++ % every == 0) {
      Judge(tally, fmt::format("cut to {} bytes", length), Damaged::Save, sound.substr(0, length));
    }
  }
  tally.Print(Label() + " cut lengths");
  tally.Expect();
}

INSTANTIATE_TEST_SUITE_P(ThreeVeterans, DamagedSaveMeasureTest,
                         testing::Combine(testing::ValuesIn(kVeteranStages),
                                          testing::Values(Copy::GrantsKept, Copy::GrantsMoved)),
                         [](const auto& test) { return NameOf(test.param); });

INSTANTIATE_TEST_SUITE_P(
    ThreeVeterans, DamagedSaveAimedTest,
    testing::Combine(testing::ValuesIn(kVeteranStages), testing::Values(Copy::GrantsKept, Copy::GrantsMoved),
                     testing::Values(Layout::AsPlayed, Layout::GrantsApart), testing::Range(0, Share(1, kAimedShards))),
    [](const auto& test) {
      const Case tested(std::get<0>(test.param), std::get<1>(test.param));
      return fmt::format("{}{}Shard{}", NameOf(tested),
                         std::get<2>(test.param) == Layout::AsPlayed ? "" : "GrantsApart", std::get<3>(test.param));
    });

}  // namespace
}  // namespace play
