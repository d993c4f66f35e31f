#include <fmt/ranges.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <random>

#include "battle/board/board_slot.h"
#include "battle/board/slot_containers.h"
#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "tests/play/veteran_saves.h"
#include "ui/screens/loot_box.h"

namespace play {
namespace {

using engine::StoredValue;

/// What the ledger follows of the progress: the player's gems, gold, robots, materials and stage.
constexpr const char* kLedgerFields[] = {"Gems", "_Gold", "InventoryData", "_item", "WaveLevel"};

/// What the game held at a moment: the ledger's members of the progress, and each grant.
struct Held {
  std::map<std::string, std::string> fields, grants;
  bool hasProgress = false;
};

/// A grant as what it is owed, however the game spells it: numbers as numbers, and each box by its count, since its
/// contents are drawn once it is offered.
std::string Canonical(const engine::Value& value) {
  if (value.IsNumber()) return fmt::format("{}", value.AsDouble());
  if (value.IsList()) {
    std::vector<std::string> items;
    for (const engine::Value& item : value.AsList()) {
      const engine::Value* count = item.IsMap() ? item.Find("itemcount") : nullptr;
      items.push_back(count ? "box of " + Canonical(*count) : Canonical(item));
    }
    return fmt::format("[{}]", fmt::join(items, ","));
  }
  if (value.IsMap()) {
    std::vector<std::string> members;
    for (const auto& [name, member] : value.AsMap()) members.push_back(name + ":" + Canonical(member));
    return fmt::format("{{{}}}", fmt::join(members, ","));
  }
  return engine::ToJson(value);
}

std::string Canonical(const std::string& described) {
  if (!described.starts_with("text ")) return described;
  const std::optional<engine::Value> value = engine::ParseJson(described.substr(5));
  return value && (value->IsMap() || value->IsList()) ? Canonical(*value) : described;
}

Held HeldNow() {
  Held held;
  engine::KeyValueStore& prefs = engine::Prefs();
  const std::optional<engine::Value> progress = engine::ParseJson(prefs.GetString(kProgressKey));
  if (progress && progress->IsMap()) {
    held.hasProgress = true;
    for (const char* field : kLedgerFields) {
      if (const engine::Value* member = progress->Find(field)) held.fields[field] = engine::ToJson(*member);
    }
  }
  for (const std::string& grant : kGrants) {
    if (const std::optional<StoredValue> value = prefs.GetValue(grant))
      held.grants[grant] = Canonical(Describe(*value));
  }
  return held;
}

/// What the file's table holds under the key, read by SQLite as it lies: a text as `Canonical` gives it, or a whole
/// number as it stands; none for anything else.
std::optional<std::variant<std::string, std::int64_t>> RawValue(const std::string& path, std::string_view key) {
  std::optional<std::variant<std::string, std::int64_t>> value;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT value FROM prefs NOT INDEXED WHERE key = ?", -1, &row, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(row, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      const bool found = sqlite3_step(row) == SQLITE_ROW;
      if (found && sqlite3_column_type(row, 0) == SQLITE_TEXT) {
        value = Canonical("text " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))));
      } else if (found && sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(row, 0);
      }
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(database);
  return value;
}

std::optional<std::string> RawText(const std::string& path, std::string_view key) {
  const auto value = RawValue(path, key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::optional(*text) : std::nullopt;
}

/// The mark of the grants' saves that the file's header holds, or none.
std::optional<std::string> RawMark(const std::string& path) {
  const auto bytes = engine::ReadFile(path);
  return bytes ? GrantsMarkOf(*bytes) : std::nullopt;
}

/// Runs a tool's SQL on the save while the game is closed, as a player with the sqlite3 tool would.
void RunOn(const std::string& path, const std::string& sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  sqlite3_close(database);
}

/// A veteran's save and copy, and what a start on the copy alone and one on both hold.
struct Played {
  int stage;
  SavedFiles files;
  std::vector<Held> held;
};

/// The counts of the chains, and what went wrong in each.
struct Ledger {
  int chains = 0, starts = 0, afresh = 0, neither = 0, rolledBack = 0, grantLost = 0, paidTwice = 0,
      paidWithoutPrice = 0, stopped = 0;
  int grantKeptAside = 0, fromAnOlderSave = 0, afreshBesideADamagedCopy = 0;
  std::vector<std::string> faults;
};

/// Plays chains of play, save points, quits, kills, clock jumps and damage on a veteran, and follows the player's
/// gems, gold, robots and every grant through each: every start must give what one save held, progress and grants
/// together.
class DamagedSaveChainTest : public VeteranSaveTest {
 protected:
  void SetUp() override {
    for (const int stage : kVeteranStages) {
      const Veteran veteran = PlayVeteran(stage);
      for (const SavedFiles* files : {&veteran.grantsKept, &veteran.grantsMoved}) {
        // What a start on the copy, and on the save, hold as their play begins.
        std::vector<Held> holds;
        for (const auto& [store, lastGood] :
             {std::pair<std::string, std::string>{files->copy, ""}, {files->save, files->copy}}) {
          ForgetSave();
          engine::WriteFile(save, store);
          if (!lastGood.empty()) engine::WriteFile(copy, lastGood);
          options.now = now;
          Start();
          holds.push_back(HeldNow());
          game.reset();
        }
        saved.push_back({stage, *files, std::move(holds)});
      }
    }
    log.TakeWarnings();
  }

  /// Notes what the game holds whenever the save has changed since it was last looked at.
  void Watch() {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(save, error);
    const auto size = std::filesystem::file_size(save, error);
    if (error || (written == lastWritten && size == lastSize)) return;
    lastWritten = written;
    lastSize = size;
    saves.push_back(HeldNow());
  }

  void Play(double seconds) {
    game->afterEachFrame = [this] { Watch(); };
    game->Wait(seconds);
    game->afterEachFrame = nullptr;
  }

  /// Starts again, after what damage was done to the files while the game was closed, and checks the ledger.
  /// `marksAgree` tells whether the save and the copy held the same mark of the grants before any damage was done.
  void StartAgain(Ledger& ledger, const std::string& chain, bool saveDamaged, bool progressRemoved, bool marksAgree) {
    std::map<std::string, std::optional<std::string>> copyHolds;
    for (const std::string& grant : kGrants) copyHolds[grant] = RawText(copy, grant);
    ++ledger.starts;
    const int copiesSetAside = SetAside("prefs.db.last-good.damaged-"), savesSetAside = SetAside("prefs.db.damaged-");
    const std::optional<std::string> progressHeld = RawText(save, kProgressKey);
    const bool savePlayable = progressHeld && !progressHeld->starts_with("text ");
    try {
      Start();
    } catch (const std::exception& error) {
      ++ledger.stopped;
      ledger.faults.push_back(fmt::format("{}: the start stopped: {}", chain, error.what()));
      game.reset();
      return;
    }
    const Held now = HeldNow();
    const auto fault = [&](int& count, const std::string& what) {
      ++count;
      ledger.faults.push_back(fmt::format("{}: {}", chain, what));
    };
    const bool afresh = !now.fields.contains("WaveLevel") || now.fields.at("WaveLevel") == "1";
    // A sound save whose progress a tool removed starts a new player, who owes nothing, whatever an earlier new player
    // held. Where the start met damage too, which sets the save aside, nothing shows the progress removed, and the
    // copy's comes back with its grants: it is judged as any other.
    if (progressRemoved && afresh && SetAside("prefs.db.damaged-") == savesSetAside) {
      for (const auto& [grant, value] : now.grants) {
        fault(ledger.paidWithoutPrice, fmt::format("{} {} is owed to a progress that never paid for it", grant, value));
      }
      return Continue(now);
    }
    // The latest save whose progress this is.
    std::optional<size_t> which;
    for (size_t index = saves.size(); index-- > 0;) {
      if (saves[index].hasProgress && saves[index].fields == now.fields) {
        if (!which) which = index;
        if (saves[index].grants == now.grants) {
          which = index;
          break;
        }
      }
    }
    if (!which) {
      // Where the save's progress could not be played and the copy, its only other holder, was found damaged too.
      if (afresh && !savePlayable && SetAside("prefs.db.last-good.damaged-") > copiesSetAside) {
        ++ledger.afreshBesideADamagedCopy;
      } else if (afresh) {
        fault(ledger.afresh, "the veteran started afresh");
      }
      if (!afresh) fault(ledger.neither, fmt::format("a progress that no save held: {}", fmt::join(now.fields, ", ")));
      for (const auto& [grant, value] : now.grants) {
        fault(ledger.paidWithoutPrice, fmt::format("{} {} is owed to a progress that never paid for it", grant, value));
      }
    } else {
      if (*which + 1 < saves.size() && !saveDamaged) {
        fault(ledger.rolledBack, fmt::format("went back {} saves past a sound save", saves.size() - 1 - *which));
      }
      ledger.fromAnOlderSave += *which + 1 < saves.size();
      const Held& owed = saves[*which];
      for (const std::string& grant : kGrants) {
        const auto given = now.grants.find(grant), held = owed.grants.find(grant);
        const bool givenAny = given != now.grants.end(), heldAny = held != owed.grants.end();
        if (givenAny == heldAny && (!givenAny || given->second == held->second)) continue;
        const auto heldIn = [&](size_t from, size_t to) {
          for (size_t index = from; index < to; ++index) {
            const auto found = saves[index].grants.find(grant);
            if (found != saves[index].grants.end() && found->second == given->second) return true;
          }
          return false;
        };
        // The copy tells what a grant was only where it holds the mark of the save that held it, and holds it still.
        const bool copyCanTell = marksAgree && heldAny && copyHolds[grant] == held->second;
        if (!givenAny) {
          const bool keptAside = engine::Prefs().HasKey(grant + ".corrupt-1");
          if (keptAside && !copyCanTell) {
            ++ledger.grantKeptAside;
          } else {
            fault(ledger.grantLost,
                  fmt::format("{} {} is lost{}", grant, held->second, copyCanTell ? ", though the copy holds it" : ""));
          }
        } else if (heldIn(0, *which)) {
          fault(ledger.paidTwice, fmt::format("{} {} is owed again, though it was paid", grant, given->second));
        } else if (heldIn(*which + 1, saves.size())) {
          fault(ledger.paidWithoutPrice,
                fmt::format("{} {} is owed to a progress that never paid for it", grant, given->second));
        } else {
          fault(ledger.neither, fmt::format("{} {} is what no save held", grant, given->second));
        }
      }
    }
    Continue(now);
  }

  /// What it starts with is now what it holds, and play goes on.
  void Continue(const Held& now) {
    saves.push_back(now);
    lastSize = 0;
    game->Wait(8.2);
    Watch();
  }

  /// How many files the starts have kept aside as damaged under names that begin so.
  int SetAside(const std::string& named) const {
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
      count += file.path().filename().string().starts_with(named);
    }
    return count;
  }

  /// One chain on this veteran, of this many random steps.
  void RunChain(Ledger& ledger, const Played& played, std::mt19937& random, int steps) {
    const std::string chain = fmt::format("chain {} (stage {})", ledger.chains++, played.stage);
    game.reset();
    ForgetSave();
    engine::WriteFile(save, played.files.save);
    engine::WriteFile(copy, played.files.copy);
    options.now = now;
    saves = played.held;
    inPlace = false;
    lastSize = 0;
    std::string done;
    StartAgain(ledger, chain, false, false, RawMark(save) == RawMark(copy));
    if (!game) return;
    const auto pick = [&](int count) { return static_cast<int>(random() % count); };
    for (int step = 0; step < steps && game; ++step) {
      const int action = pick(10);
      if (action <= 2) {
        // Play: the waves come, gifts land on freed pads, boxes are offered and opened.
        const auto& pads = game::MergeTurretContainerManager::instance()->Buttons();
        if (const auto pad = pads.empty() ? nullptr : pads[pick(static_cast<int>(pads.size()))]; pad && pick(3) == 0) {
          pad->Empty();
        }
        if (pick(4) == 0) game::FormRewards::Offer({.itemcount = 1 + pick(3)});
        if (pick(3) == 0 && drive::FindButton("FormRewards.OnBoxClick")) game->TapButton("FormRewards.OnBoxClick");
        Play(1 + pick(20));
        done += " play";
      } else if (action == 3) {
        game->SetPaused(true);
        game->SetPaused(false);
        Play(0.1);
        done += " save";
      } else if (action == 4) {
        // A byte of a value changed in place under the game, the size and the header as they were.
        const std::string bytes = engine::ReadFile(save).value();
        const std::map<std::string, std::vector<size_t>> values = ValueBytesOf(bytes);
        auto row = values.begin();
        std::advance(row, pick(static_cast<int>(values.size())));
        if (!row->second.empty()) {
          const size_t at = row->second[pick(static_cast<int>(row->second.size()))];
          std::string changed = bytes;
          changed[at] = static_cast<char>(changed[at] ^ (1 << pick(8)));
          engine::WriteFile(save, changed);
          done += fmt::format(" changed({} byte {})", row->first, at);
          inPlace = true;
        }
        Play(1 + pick(5));
      } else {
        // Closed, and started again: quit or killed, after some time away, and with the files damaged or not.
        const bool killed = action <= 6;
        if (killed) {
          Kill();
        } else {
          // The quit saves what the game holds, as the pause before it does.
          game->SetPaused(true);
          Watch();
          Quit();
        }
        constexpr double kAways[] = {0, 30, 600, 4 * 3600, 3 * 86400, -3600};
        const double away = kAways[pick(6)];
        options.now = options.now.AddSeconds(away);
        const std::optional<std::string> saveMark = RawMark(save);
        const bool marksAgree = saveMark && saveMark == RawMark(copy);
        bool saveDamaged = std::exchange(inPlace, false), progressRemoved = false;
        std::string damage;
        switch (pick(8)) {
          case 0: {
            const std::string bytes = engine::ReadFile(save).value();
            const size_t at = random() % bytes.size();
            engine::WriteFile(save, Flipped(bytes, at, pick(8)));
            damage = fmt::format(", the save's byte {} flipped", at);
            saveDamaged = true;
            break;
          }
          case 1: {
            const std::string bytes = engine::ReadFile(copy).value_or("");
            if (bytes.empty()) break;
            const size_t at = random() % bytes.size();
            engine::WriteFile(copy, Flipped(bytes, at, pick(8)));
            damage = fmt::format(", the copy's byte {} flipped", at);
            break;
          }
          case 2:
            RunOn(save, "REPLACE INTO prefs(key, value) VALUES ('PlayerProgress3', '{\"Gems\": 5')");
            damage = ", a progress that does not parse written by a tool";
            saveDamaged = true;
            break;
          case 3:
            RunOn(save, "DELETE FROM prefs WHERE key = 'PlayerProgress3'");
            damage = ", the progress removed by a tool";
            progressRemoved = true;
            break;
          default:
            break;
        }
        done += fmt::format(" {}({}s{})", killed ? "kill" : "quit", away, damage);
        StartAgain(ledger, chain + ":" + done, saveDamaged, progressRemoved, marksAgree);
      }
    }
    if (game) Quit();
    log.TakeErrors();
    log.TakeWarnings();
  }

  static std::string Flipped(std::string bytes, size_t at, int bit) {
    bytes.at(at) = static_cast<char>(bytes[at] ^ (1 << bit));
    return bytes;
  }

  /// Each veteran with its copy that holds the grants as the save does, and its copy that holds others.
  std::vector<Played> saved;
  std::vector<Held> saves;
  std::filesystem::file_time_type lastWritten;
  uintmax_t lastSize = 0;
  bool inPlace = false;
};

TEST_F(DamagedSaveChainTest, EveryChainOfPlayKillsClockJumpsAndDamageKeepsAnHonestLedger) {
  std::mt19937 random(7);
  Ledger ledger;
  for (int chain = 0; chain < Share(6, 300); ++chain) RunChain(ledger, saved[chain % saved.size()], random, 12);
  std::cout << fmt::format(
      "{} chains, {} starts: {} started a veteran afresh, {} gave what no save held, {} went back past a sound save, "
      "{} lost a grant, {} paid a grant twice, {} paid a grant without its price, {} stopped; counted: {} kept a grant "
      "aside that the copy could not tell, {} started from an older save, {} started afresh where the save's progress "
      "could not be played and the copy was found damaged\n",
      ledger.chains, ledger.starts, ledger.afresh, ledger.neither, ledger.rolledBack, ledger.grantLost,
      ledger.paidTwice, ledger.paidWithoutPrice, ledger.stopped, ledger.grantKeptAside, ledger.fromAnOlderSave,
      ledger.afreshBesideADamagedCopy);
  for (const int count : {ledger.afresh, ledger.neither, ledger.rolledBack, ledger.grantLost, ledger.paidTwice,
                          ledger.paidWithoutPrice, ledger.stopped}) {
    EXPECT_EQ(count, 0);
  }
  if (!ledger.faults.empty()) {
    ADD_FAILURE() << fmt::format(
        "{}",
        fmt::join(ledger.faults.begin(), ledger.faults.begin() + std::min<size_t>(40, ledger.faults.size()), "\n"));
  }
}

}  // namespace
}  // namespace play
