#include <fmt/ranges.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <set>

#include "core/boot/loading_panel.h"
#include "core/economy/offline_manager.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "engine/store/key_value_store.h"
#include "tests/play/long_play_test.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/spin_wheel.h"

namespace play {
namespace {

using engine::StoredValue;
using engine::Value;

constexpr size_t kPageSize = 4096;
const std::string kProgressKey(game::MergeProgress::kStoreKey);
const std::string kFieldOf = kProgressKey + "/";
/// What a veteran has and a new player has not: when a start gives either as a new game has it, it began afresh.
const std::string kVeteranFields[] = {kFieldOf + "WaveLevel", kFieldOf + "Level"};

/// What is paid once into the progress, and comes from the last good copy only together with it.
const std::set<std::string, std::less<>> kGrants = {
    std::string(game::FormSpin::kOwedPrizeKey), std::string(game::OfflineManager::kKeptKey),
    std::string(game::TreasureChestControl::kWaitingGiftsKey), std::string(game::FormRewards::kOfferedBoxesKey)};

/// Ten robots fill the ten pads of space level 5, so a gift waits; two maps are owned, and the buys and skills of a
/// player who got here make the progress long enough to run over into a page of its own, as a veteran's does.
constexpr const char* kVeteran = R"({"mapInfo": [1, 1, 0, 0, 0, 0],
    "PurchaseAmount": {"1": 1310, "2": 1042, "3": 871, "4": 722, "5": 610, "6": 493, "7": 402, "8": 331, "9": 270,
                       "10": 211, "11": 120},
    "level_Skill_Maps": [{"2": 2, "3": 3, "4": 4, "5": 0, "6": 1, "7": 2, "8": 3, "9": 4, "10": 0, "11": 1}],
    "_item": [0, 7, 3, 3, 1, 4, 0, 2, 5, 1, 2, 0, 3, 1, 0, 2, 4, 1, 0, 1], "_signdays": 5, "_newer": 12,
    "_Gold": 914250.5, "XP": 12345, "gameTime": 1234.5, "userLevel": 1, "ispaid": 3, "isbuydiamond": 2,
    "LastFailTime": "2030-01-14T19:42:17.125Z", "LastRV4GemTime": "2030-01-15T09:03:51.500Z",
    "InventoryData": {
    "0": {"Level": 11, "IsAvailable": true}, "1": {"Level": 10, "IsAvailable": true},
    "2": {"Level": 9, "IsAvailable": true}, "3": {"Level": 8, "IsAvailable": true},
    "4": {"Level": 7, "IsAvailable": true}, "5": {"Level": 6, "IsAvailable": true},
    "6": {"Level": 5, "IsAvailable": true}, "7": {"Level": 4, "IsAvailable": true, "IsInChest": true},
    "8": {"Level": 3, "IsAvailable": true}, "9": {"Level": 2, "IsAvailable": true}}})";

/// What a start or a file gives: every key, and every member of the progress as "PlayerProgress3/NAME", each written
/// out with its kind, so that two are equal exactly when they hold the same.
using Holdings = std::map<std::string, std::string, std::less<>>;

std::string Describe(const StoredValue& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return fmt::format("int {}", *number);
  if (const auto* number = std::get_if<double>(&value)) return fmt::format("real {}", *number);
  if (const auto* text = std::get_if<std::string>(&value)) return "text " + *text;
  return "bytes " + std::get<engine::StoredBytes>(value).bytes;
}

/// The progress, member by member; a text that is no object stands as it is under its key.
void AddProgress(Holdings& holdings, const std::string& text) {
  const std::optional<Value> progress = engine::ParseJson(text);
  if (!progress || !progress->IsMap()) {
    holdings[kProgressKey] = "text " + text;
    return;
  }
  for (const auto& [name, member] : progress->AsMap()) holdings[kFieldOf + name] = engine::ToJson(member);
}

/// Where two texts first part, or 0.
size_t Parting(const std::string* one, const std::string* other) {
  if (!one || !other) return 0;
  return std::ranges::mismatch(*one, *other).in1 - one->begin();
}

/// A long text from a little before `from`, where it parts from the one it is compared with.
std::string Shown(const std::string* held, size_t from = 0) {
  if (!held) return "nothing";
  const size_t start = from > 40 ? from - 40 : 0;
  return (start > 0 ? "..." : "") + held->substr(start, 90) + (held->size() > start + 90 ? "..." : "");
}

const std::string* Find(const Holdings& holdings, const std::string& name) {
  const auto found = holdings.find(name);
  return found == holdings.end() ? nullptr : &found->second;
}

std::set<std::string> NamesIn(std::initializer_list<const Holdings*> all) {
  std::set<std::string> names;
  for (const Holdings* holdings : all) {
    for (const auto& [name, held] : *holdings) names.insert(name);
  }
  return names;
}

bool IsNumberedCopy(const std::string& key) {
  static const std::regex numbered(R"(.*\.corrupt-[0-9]+)");
  return std::regex_match(key, numbered);
}

/// The keys that SQLite itself still reads from the file, as far as it can.
std::set<std::string> KeysIn(const std::string& path) {
  std::set<std::string> keys;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT key FROM prefs", -1, &row, nullptr) == SQLITE_OK) {
      while (sqlite3_step(row) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (text) keys.emplace(text, sqlite3_column_bytes(row, 0));
      }
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(database);
  return keys;
}

/// What the game started with, and what its last good copy holds once the loading screen has gone.
struct Outcome {
  Holdings start, copy;
  std::string stopped;
};

/// The counts of the damaged starts, and what each that went wrong held.
struct Tally {
  int starts = 0, afresh = 0, lost = 0, neither = 0, refreshed = 0, stopped = 0, numbered = 0, renamed = 0,
      unreadGrant = 0;
  std::vector<std::string> faults, unreadGrants;

  void Print(const std::string& what) const {
    std::cout << fmt::format("{} of {} {} started the veteran afresh\n", afresh, starts, what)
              << fmt::format("{} of {} {} lost a value that the last good copy held\n", lost, starts, what)
              << fmt::format("{} of {} {} gave a value that neither file held\n", neither, starts, what)
              << fmt::format("{} of {} {} refreshed the last good copy with a damaged value\n", refreshed, starts, what)
              << fmt::format("{} of {} {} stopped the start\n", stopped, starts, what)
              << fmt::format("{} of {} {} kept a damaged value under a numbered key\n", numbered, starts, what)
              << fmt::format("{} of {} {} kept a value under a key name that neither file held\n", renamed, starts,
                             what)
              << fmt::format("{} of {} {} lost a grant that no longer read while its progress did\n", unreadGrant,
                             starts, what);
    for (size_t shown = 0; shown < std::min<size_t>(unreadGrants.size(), 5); ++shown) {
      std::cout << "  such as " << unreadGrants[shown] << "\n";
    }
  }

  void Expect() const {
    EXPECT_EQ(afresh, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(neither, 0);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(stopped, 0);
    if (!faults.empty()) ADD_FAILURE() << "What went wrong:\n" << fmt::format("{}", fmt::join(faults, "\n"));
  }
};

/// Damages a played veteran's save while its last good copy, one save older, lies sound beside it, and compares
/// each start key by key and member by member of the progress with a start on the sound save and one on the copy.
class DamagedSaveMeasureTest : public LongPlayTest {
 protected:
  void SetUp() override {
    SeedEra(Era::Middle);
    SeedProgress(kVeteran);
    SeedPref(std::string(game::TreasureChestControl::kWaitingGiftsKey), R"({"turrets": [6], "chests": [3]})");
    SeedPref(std::string(game::OfflineManager::kKeptKey), R"({"gains": [144]})");
    SeedPref("GoldGiftChance", 2);
    // The copy is written as the loading screen goes; the save then plays on past it.
    StartPlaying();
    game::MergeProgress::Save();
    ASSERT_TRUE(std::filesystem::exists(copy));
    game::MergeProgress& progress = game::MergeProgress::Instance();
    progress.ChangeGems(5);
    progress.ChangeGold(40);
    progress.SetWaveLevel(progress.waveLevel() + 1);
    game::TreasureChestControl::instance->mechaGift.push_back(7);
    engine::Prefs().SetInt("GoldGiftChance", 3);
    game::MergeProgress::Save();
    Quit();
    now = options.now;
    sound = engine::ReadFile(save).value();
    good = engine::ReadFile(copy).value();
    keys = KeysIn(save);
    keys.merge(KeysIn(copy));
    log.TakeErrors();
    log.TakeWarnings();

    fresh = StartOn(std::nullopt, std::nullopt, keys);
    fromTheSave = StartOn(sound, good, keys);
    fromTheCopy = StartOn(good, std::nullopt, keys);
    goodHolds = HoldingsOf(good);
    const Outcome again = StartOn(sound, good, keys);
    ASSERT_EQ(again.start, fromTheSave.start) << "the start is not the same every time";
    ASSERT_EQ(again.copy, fromTheSave.copy) << "the copy it keeps is not the same every time";
    for (const std::string& field : kVeteranFields) ASSERT_NE(Find(fromTheCopy.start, field), nullptr) << field;
    ASSERT_GE(std::stoi(fromTheCopy.start[kFieldOf + "WaveLevel"]), 10);
    for (const std::string& name : std::initializer_list<std::string>{
             kFieldOf + "Gems", kFieldOf + "WaveLevel", std::string(game::TreasureChestControl::kWaitingGiftsKey),
             "GoldGiftChance"}) {
      ASSERT_NE(fromTheSave.start[name], fromTheCopy.start[name]) << name << " does not tell the files apart";
    }
  }

  /// Starts on these files, lets the loading screen go, which is when a sound start refreshes the copy, and quits.
  Outcome StartOn(const std::optional<std::string>& store, const std::optional<std::string>& lastGood,
                  const std::set<std::string>& named) {
    ForgetSave();
    if (store) engine::WriteFile(save, *store);
    if (lastGood) engine::WriteFile(copy, *lastGood);
    options.now = now;
    Outcome outcome;
    try {
      Start();
    } catch (const std::exception& error) {
      outcome.stopped = error.what();
      game.reset();
      log.TakeErrors();
      log.TakeWarnings();
      return outcome;
    }
    engine::KeyValueStore& prefs = engine::Prefs();
    const auto take = [&](const std::string& key) {
      if (const std::optional<StoredValue> value = prefs.GetValue(key)) outcome.start[key] = Describe(*value);
    };
    for (const std::string& key : named) {
      if (key != kProgressKey) take(key);
      for (int number = 1; prefs.HasKey(fmt::format("{}.corrupt-{}", key, number)); ++number) {
        take(fmt::format("{}.corrupt-{}", key, number));
      }
    }
    AddProgress(outcome.start, engine::ToJson(drive::Progress()));
    // A start that shows the comic never lifts it by itself.
    static_cast<void>(WaitUntil([] { return !game::LoadingPanelController::Covers(); }, 10));
    Quit();
    if (std::filesystem::exists(copy)) outcome.copy = HoldingsOf(engine::ReadFile(copy).value());
    log.TakeErrors();
    log.TakeWarnings();
    return outcome;
  }

  /// What a store on these bytes alone gives.
  Holdings HoldingsOf(const std::string& bytes) {
    const std::string reading = scratch / "reading";
    std::filesystem::remove_all(reading);
    std::filesystem::create_directory(reading);
    engine::WriteFile(reading + "/prefs.db", bytes);
    const std::set<std::string> named = KeysIn(reading + "/prefs.db");
    Holdings holdings;
    engine::KeyValueStore store;
    store.Open(reading);
    for (const std::string& key : named) {
      const std::optional<StoredValue> value = store.GetValue(key);
      if (!value) continue;
      if (key == kProgressKey && std::holds_alternative<std::string>(*value)) {
        AddProgress(holdings, std::get<std::string>(*value));
      } else {
        holdings[key] = Describe(*value);
      }
    }
    return holdings;
  }

  /// Starts on the damaged save with the sound copy beside it, and counts what went wrong.
  void Judge(Tally& tally, const std::string& damage, const std::string& damaged) {
    const std::string kept = scratch / "damaged.db";
    engine::WriteFile(kept, damaged);
    std::set<std::string> named = keys;
    named.merge(KeysIn(kept));
    const Outcome outcome = StartOn(damaged, good, named);
    ++tally.starts;
    if (!outcome.stopped.empty()) {
      ++tally.stopped;
      tally.faults.push_back(fmt::format("{}: the start stopped: {}", damage, outcome.stopped));
      return;
    }
    std::vector<std::string> faults, unreadGrants;
    const auto fault = [&](const char* kind, const std::string& name, const Holdings& given) {
      const std::string *gives = Find(given, name), *fromSave = Find(fromTheSave.start, name);
      const size_t from = Parting(gives, fromSave ? fromSave : Find(fromTheCopy.start, name));
      faults.push_back(fmt::format("{}: {} {}: gives {}; the save's start {}, the copy's {}", damage, kind, name,
                                   Shown(gives, from), Shown(fromSave, from),
                                   Shown(Find(fromTheCopy.start, name), from)));
    };
    bool afresh = false, lost = false, unreadGrant = false, neither = false, refreshed = false, numbered = false,
         renamed = false;
    for (const std::string& field : kVeteranFields) {
      if (Find(outcome.start, field) && *Find(outcome.start, field) == *Find(fresh.start, field)) {
        afresh = true;
        fault("afresh", field, outcome.start);
      }
    }
    // A grant whose own value no longer reads, while its progress does, is not taken from the copy.
    const bool progressFromTheSave =
        std::ranges::all_of(NamesIn({&outcome.start, &fromTheSave.start}), [&](const std::string& name) {
          return !name.starts_with(kFieldOf) || Find(outcome.start, name) == Find(fromTheSave.start, name) ||
                 (Find(outcome.start, name) && Find(fromTheSave.start, name) &&
                  *Find(outcome.start, name) == *Find(fromTheSave.start, name));
        });
    for (const std::string& name : NamesIn({&outcome.start, &fromTheSave.start, &fromTheCopy.start})) {
      const std::string *given = Find(outcome.start, name), *fromSave = Find(fromTheSave.start, name),
                        *fromCopy = Find(fromTheCopy.start, name), *asNew = Find(fresh.start, name);
      // Nothing where a start on either file has nothing too: a key the save shows removed stays removed.
      if (given == fromSave || given == fromCopy) continue;
      if (given && ((fromSave && *given == *fromSave) || (fromCopy && *given == *fromCopy))) continue;
      if (given && !fromSave && !fromCopy) {
        if (IsNumberedCopy(name)) {
          numbered = true;
        } else {
          renamed = true;
        }
      } else if (!given && kGrants.contains(name) && progressFromTheSave) {
        unreadGrant = true;
        unreadGrants.push_back(fmt::format("{}: {} gives nothing; the save's start {}", damage, name, Shown(fromSave)));
      } else if (fromCopy && (!given || (asNew && *given == *asNew))) {
        lost = true;
        fault("lost", name, outcome.start);
      } else if (given) {
        neither = true;
        fault("neither", name, outcome.start);
      }
    }
    // The copy afterwards holds what it held, or what a sound start on either file writes into it.
    for (const std::string& name : NamesIn({&outcome.copy, &goodHolds, &fromTheSave.copy, &fromTheCopy.copy})) {
      const std::string* holds = Find(outcome.copy, name);
      if (holds && IsNumberedCopy(name)) continue;
      const bool sound =
          std::ranges::any_of(std::initializer_list<const Holdings*>{&goodHolds, &fromTheSave.copy, &fromTheCopy.copy},
                              [&](const Holdings* was) {
                                const std::string* held = Find(*was, name);
                                return held == holds || (held && holds && *held == *holds);
                              });
      if (sound) continue;
      refreshed = true;
      const size_t from = Parting(holds, Find(goodHolds, name));
      faults.push_back(fmt::format("{}: the copy refreshed {}: holds {}; it held {}, a sound start writes {}", damage,
                                   name, Shown(holds, from), Shown(Find(goodHolds, name), from),
                                   Shown(Find(fromTheSave.copy, name), from)));
    }
    tally.afresh += afresh;
    tally.lost += lost;
    tally.neither += neither;
    tally.refreshed += refreshed;
    tally.numbered += numbered;
    tally.renamed += renamed;
    tally.unreadGrant += unreadGrant;
    std::ranges::move(unreadGrants, std::back_inserter(tally.unreadGrants));
    std::ranges::move(faults, std::back_inserter(tally.faults));
  }

  support::TempFolder scratch;
  const std::string save = folder / "prefs.db", copy = save + ".last-good";
  engine::DateTime now;
  std::string sound, good;
  std::set<std::string> keys;
  Outcome fresh, fromTheSave, fromTheCopy;
  Holdings goodHolds;
};

TEST_F(DamagedSaveMeasureTest, NoSingleFlippedBitCostsTheVeteranWhatTheSaveOrTheLastGoodCopyHolds) {
  std::mt19937 random(1);
  Tally tally;
  for (int flip = 0; flip < Share(100, 1000); ++flip) {
    const size_t at = random() % sound.size();
    const int bit = static_cast<int>(random() % 8);
    std::string bytes = sound;
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    Judge(tally, fmt::format("byte {} bit {}", at, bit), bytes);
  }
  tally.Print("flipped bits");
  tally.Expect();
}

TEST_F(DamagedSaveMeasureTest, NoLengthTheSaveIsCutToStartsTheVeteranAfresh) {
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
    if (index++ % every == 0) Judge(tally, fmt::format("cut to {} bytes", length), sound.substr(0, length));
  }
  tally.Print("cut lengths");
  tally.Expect();
}

}  // namespace
}  // namespace play
