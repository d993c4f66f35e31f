#include "tests/play/veteran_saves.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/boot/loading_panel.h"
#include "core/economy/offline_manager.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/spin_wheel.h"

namespace play {

using engine::StoredValue;
using engine::Value;

const std::string kProgressKey(game::MergeProgress::kStoreKey);
const std::string kFieldOf = kProgressKey + "/";
const std::set<std::string, std::less<>> kGrants = {
    std::string(game::FormSpin::kOwedPrizeKey), std::string(game::OfflineManager::kKeptKey),
    std::string(game::TreasureChestControl::kWaitingGiftsKey), std::string(game::FormRewards::kOfferedBoxesKey)};

std::string Describe(const StoredValue& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return fmt::format("int {}", *number);
  if (const auto* number = std::get_if<double>(&value)) return fmt::format("real {}", *number);
  if (const auto* text = std::get_if<std::string>(&value)) return "text " + *text;
  return "bytes " + std::get<engine::StoredBytes>(value).bytes;
}

void AddProgress(Holdings& holdings, const std::string& text) {
  const std::optional<Value> progress = engine::ParseJson(text);
  if (!progress || !progress->IsMap()) {
    holdings[kProgressKey] = "text " + text;
    return;
  }
  for (const auto& [name, member] : progress->AsMap()) holdings[kFieldOf + name] = engine::ToJson(member);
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
  // The store's own mark of the grants' saves is no value of the player's: a start renews it whenever it writes a
  // grant.
  names.erase(std::string(engine::KeyValueStore::kGrantsMarkKey));
  names.erase(std::string(engine::KeyValueStore::kGrantsMarkAfterKey));
  return names;
}

bool IsNumberedCopy(const std::string& key) {
  // By hand, as a damaged name may hold any byte, a line's end too.
  const size_t at = key.rfind(".corrupt-");
  if (at == std::string::npos) return false;
  const std::string number = key.substr(at + std::string_view(".corrupt-").size());
  return !number.empty() && std::ranges::all_of(number, [](char digit) { return digit >= '0' && digit <= '9'; });
}

std::string KeptFor(const std::string& key) {
  return IsNumberedCopy(key) ? key.substr(0, key.rfind(".corrupt-")) : key;
}

std::set<std::string> KeysIn(const std::string& path) {
  std::set<std::string> keys;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT key FROM prefs NOT INDEXED", -1, &row, nullptr) == SQLITE_OK) {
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

namespace {

/// Reads the file as SQLite lays it out: pages of b-trees, whose cells hold records.
class FileLayout {
 public:
  explicit FileLayout(const std::string& file) : _file(file) {
    const size_t size = Big(16, 2);
    _pageSize = size == 1 ? 65536 : size;
    _usable = _pageSize - static_cast<uint8_t>(_file.at(20));
  }

  /// One field of a record: its serial type, where its type and its bytes lie, and how many of them lie in the page.
  struct Field {
    uint64_t type;
    size_t typeAt, at, size;
  };
  /// A cell of a leaf page of a table, or of any page of an index.
  struct Cell {
    size_t start, recordAt, recordHeaderEnd, localEnd;
    std::optional<size_t> overflowAt;
    std::vector<Field> fields;
  };

  using Visit = std::function<void(size_t page, size_t headerAt, uint8_t type, const std::vector<size_t>& cells)>;

  /// Visits each page of the b-tree at this root, and gives the offset in the file of each of its cells.
  void Walk(size_t root, const Visit& visit, int depth = 0) const {
    if (root == 0 || depth > 20 || root * _pageSize > _file.size()) return;
    const size_t page = (root - 1) * _pageSize, headerAt = page + (root == 1 ? 100 : 0);
    const auto type = static_cast<uint8_t>(_file.at(headerAt));
    const bool interior = type == 2 || type == 5;
    const size_t count = Big(headerAt + 3, 2), pointers = headerAt + (interior ? 12 : 8);
    std::vector<size_t> cells;
    for (size_t cell = 0; cell < count && pointers + 2 * cell + 2 <= _file.size(); ++cell) {
      cells.push_back(page + Big(pointers + 2 * cell, 2));
    }
    visit(page, headerAt, type, cells);
    if (!interior) return;
    for (const size_t cell : cells) Walk(Big(cell, 4), visit, depth + 1);
    Walk(Big(headerAt + 8, 4), visit, depth + 1);
  }

  /// Reads a cell of a table leaf (type 13) or of an index page (types 2 and 10).
  Cell Read(size_t at, uint8_t type) const {
    Cell cell{.start = at};
    size_t next = at + (type == 2 ? 4 : 0);
    const uint64_t payload = Varint(next);
    if (type == 13) Varint(next);
    cell.recordAt = next;
    const size_t most = type == 13 ? _usable - 35 : (_usable - 12) * 64 / 255 - 23;
    const size_t least = (_usable - 12) * 32 / 255 - 23;
    size_t local = payload;
    if (payload > most) {
      local = least + (payload - least) % (_usable - 4);
      if (local > most) local = least;
      cell.overflowAt = next + local;
    }
    cell.localEnd = next + local;
    size_t typeAt = next;
    const uint64_t headerSize = Varint(typeAt);
    cell.recordHeaderEnd = next + headerSize;
    size_t body = cell.recordHeaderEnd;
    while (typeAt < cell.recordHeaderEnd && typeAt < _file.size()) {
      const size_t thisType = typeAt;
      const uint64_t serial = Varint(typeAt);
      const size_t size = SizeOf(serial);
      const size_t inPage = body >= cell.localEnd ? 0 : std::min(size, cell.localEnd - body);
      cell.fields.push_back({serial, thisType, body, inPage});
      body += size;
    }
    return cell;
  }

  /// The text of a field that lies wholly in its page.
  std::string Text(const Field& field) const { return _file.substr(field.at, field.size); }

  /// The root pages of the table of values and of its key index, from the schema on page 1.
  std::pair<size_t, size_t> Roots() const {
    size_t table = 0, index = 0;
    Walk(1, [&](size_t, size_t, uint8_t type, const std::vector<size_t>& cells) {
      if (type != 13) return;
      for (const size_t at : cells) {
        const Cell cell = Read(at, type);
        if (cell.fields.size() < 4) continue;
        const std::string kind = Text(cell.fields[0]), on = Text(cell.fields[2]);
        const size_t root = IntegerOf(cell.fields[3]);
        if (kind == "table" && Text(cell.fields[1]) == "prefs") table = root;
        if (kind == "index" && on == "prefs") index = root;
      }
    });
    return {table, index};
  }

  /// Every cell of the table of values, with its key.
  std::vector<std::pair<std::string, Cell>> Rows() const {
    std::vector<std::pair<std::string, Cell>> rows;
    Walk(Roots().first, [&](size_t, size_t, uint8_t type, const std::vector<size_t>& cells) {
      if (type != 13) return;
      for (const size_t at : cells) {
        Cell cell = Read(at, type);
        if (!cell.fields.empty()) rows.emplace_back(Text(cell.fields[0]), std::move(cell));
      }
    });
    return rows;
  }

  size_t Big(size_t at, size_t bytes) const {
    size_t value = 0;
    for (size_t byte = 0; byte < bytes; ++byte) value = value << 8 | static_cast<uint8_t>(_file.at(at + byte));
    return value;
  }

 private:
  uint64_t Varint(size_t& at) const {
    uint64_t value = 0;
    for (int byte = 0; byte < 9 && at < _file.size(); ++byte) {
      const auto next = static_cast<uint8_t>(_file[at++]);
      if (byte == 8) return value << 8 | next;
      value = value << 7 | (next & 0x7f);
      if (!(next & 0x80)) break;
    }
    return value;
  }

  static size_t SizeOf(uint64_t serial) {
    constexpr size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    return serial < 12 ? kSizes[serial] : (serial - 12) / 2;
  }

  size_t IntegerOf(const Field& field) const { return field.size == 0 ? field.type - 8 : Big(field.at, field.size); }

  const std::string& _file;
  size_t _pageSize, _usable;
};

void AddRange(std::vector<LaidByte>& bytes, size_t from, size_t to, const std::string& part) {
  for (size_t at = from; at < to; ++at) bytes.push_back({at, part});
}

}  // namespace

std::vector<LaidByte> LayoutOf(const std::string& file) {
  const FileLayout layout(file);
  std::vector<LaidByte> bytes;
  AddRange(bytes, 0, 100, "file header");
  const auto [table, index] = layout.Roots();
  const auto pages = [&](const std::string& tree) {
    return [&, tree](size_t, size_t headerAt, uint8_t type, const std::vector<size_t>& cells) {
      const bool interior = type == 2 || type == 5;
      AddRange(bytes, headerAt, headerAt + (interior ? 12 : 8), tree + " page header");
      AddRange(bytes, headerAt + (interior ? 12 : 8), headerAt + (interior ? 12 : 8) + 2 * cells.size(),
               tree + " cell pointers");
      for (const size_t at : cells) {
        if (type == 5) {
          // A child's page number and a rowid: all of it is the cell's header.
          size_t end = at + 4;
          while (end < file.size() && (static_cast<uint8_t>(file[end]) & 0x80)) ++end;
          AddRange(bytes, at, end + 1, "table cell header");
        } else if (type == 13) {
          const FileLayout::Cell cell = layout.Read(at, type);
          AddRange(bytes, at, cell.recordAt, "table cell header");
          if (cell.overflowAt) AddRange(bytes, *cell.overflowAt, *cell.overflowAt + 4, "table cell header");
          AddRange(bytes, cell.recordAt, cell.recordHeaderEnd, "table record header");
        } else {
          const FileLayout::Cell cell = layout.Read(at, type);
          AddRange(bytes, at, cell.localEnd + (cell.overflowAt ? 4 : 0), "index cell");
        }
      }
    };
  };
  layout.Walk(table, pages("table"));
  layout.Walk(index, pages("index"));
  return bytes;
}

std::map<std::string, std::vector<size_t>> ValueBytesOf(const std::string& file) {
  std::map<std::string, std::vector<size_t>> values;
  for (const auto& [key, cell] : FileLayout(file).Rows()) {
    if (cell.fields.size() < 2) continue;
    for (size_t at = cell.fields[1].at; at < cell.fields[1].at + cell.fields[1].size; ++at) values[key].push_back(at);
  }
  return values;
}

std::map<std::string, std::vector<size_t>> KeyBytesOf(const std::string& file) {
  std::map<std::string, std::vector<size_t>> keys;
  for (const auto& [key, cell] : FileLayout(file).Rows()) {
    for (size_t at = cell.fields[0].at; at < cell.fields[0].at + cell.fields[0].size; ++at) keys[key].push_back(at);
  }
  return keys;
}

std::map<std::string, size_t> ValueKindOf(const std::string& file) {
  std::map<std::string, size_t> kinds;
  for (const auto& [key, cell] : FileLayout(file).Rows()) {
    if (cell.fields.size() >= 2) kinds[key] = cell.fields[1].typeAt;
  }
  return kinds;
}

namespace {

/// A veteran's progress at this stage: ten robots on the ten pads of space level 5, so that a gift waits; two maps
/// owned; and the buys and skills of a player who got here, which make it long enough to run over into a page of
/// its own, as a veteran's does.
std::string VeteranProgress(int stage, int gems, double gold) {
  const int top = 4 + stage / 2;
  std::string robots;
  for (int pad = 0; pad < 10; ++pad) {
    robots += fmt::format(R"({}"{}": {{"Level": {}, "IsAvailable": true{}}})", pad ? ", " : "", pad,
                          std::max(1, top - pad), pad == 7 ? R"(, "IsInChest": true)" : "");
  }
  return fmt::format(R"({{"WaveLevel": {}, "_HighestUpgradeLevel": {}, "_builderLevel": 4, "_spaceLevel": 5,
    "Gems": {}, "_Gold": {}, "Level": {}, "isnew": 0, "mapInfo": [1, 1, 0, 0, 0, 0],
    "PurchaseAmount": {{"1": 1310, "2": 1042, "3": 871, "4": 722, "5": 610, "6": 493, "7": 402, "8": 331,
                       "9": 270, "10": 211, "11": 120}},
    "level_Skill_Maps": [{{"2": 2, "3": 3, "4": 4, "5": 0, "6": 1, "7": 2, "8": 3, "9": 4, "10": 0, "11": 1}}],
    "_item": [0, 7, 3, 3, 1, 4, 0, 2, 5, 1, 2, 0, 3, 1, 0, 2, 4, 1, 0, 1], "_signdays": 5, "_newer": 12,
    "XP": 12345, "gameTime": 1234.5, "userLevel": 1, "ispaid": 3, "isbuydiamond": 2,
    "LastFailTime": "2030-01-14T19:42:17.125Z", "LastRV4GemTime": "2030-01-15T09:03:51.500Z",
    "InventoryData": {{{}}}}})",
                     stage, top, gems, gold, 2 * stage, robots);
}

/// What a veteran owes, in the very form that the game's own owners write it back at each save point, so that a save
/// point that changes nothing else leaves the grants, and so their mark, as they were.
struct Owed {
  std::string prize;
  engine::Value gifts, offline, boxes;
};

Owed OwedAt(int stage, bool later) {
  const int top = 4 + stage / 2;
  const auto box = [](int count, const std::string& items) {
    return engine::Value(engine::Value::Map{
        {"itemcount", count}, {"rwd_item", items}, {"addADItem", false}, {"bossCoins", false}, {"toMap", 0}});
  };
  const auto levels = [](std::initializer_list<int> each) {
    engine::Value::List list;
    for (const int level : each) list.emplace_back(level);
    return engine::Value(std::move(list));
  };
  engine::Value::List gains{engine::Value(static_cast<float>(3 * stage))};
  if (later) gains.emplace_back(7.5f);
  return {.prize = later ? "1|4|0|0" : "0|-4|0|0",
          .gifts = engine::Value::Map{{"turrets", later ? levels({top - 1, top - 2}) : levels({top - 1})},
                                      {"chests", later ? levels({3, 3}) : levels({3})}},
          .offline = engine::Value::Map{{"gains", std::move(gains)}},
          .boxes = later ? engine::Value::List{box(3, ""), box(2, "8#7")} : engine::Value::List{box(1, "")}};
}

}  // namespace

Veteran VeteranSaveTest::PlayVeteran(int stage) {
  game.reset();
  ForgetSave();
  options.now = drive::DriverOptions().now;
  // The veteran as an earlier version of the game left it, three stages back.
  SeedProgress(VeteranProgress(stage - 3, 30 + stage, 1000.0 * stage + 0.5));
  SeedPref("GoldGiftChance", 2);
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}})");
  // One session of play up to a save point: the loading screen goes and the game saves, which keeps the copy, the
  // player moves on, the game saves again, and then what it owes is written as the game writes it while a spin, gifts,
  // an offer and boxes wait, and saved, until a kill cuts the session short before any of it is paid.
  const auto session = [&](int giftChance, const Owed& owed) {
    Start();
    ASSERT_TRUE(WaitUntil([] { return !game::LoadingPanelController::Covers(); }, 10));
    // The first save point after the start keeps the copy, should the start have left changes to save.
    game::MergeProgress::Save();
    game::MergeProgress& progress = game::MergeProgress::Instance();
    progress.ChangeGems(5);
    progress.ChangeGold(40);
    progress.SetWaveLevel(progress.waveLevel() + 1);
    engine::KeyValueStore& prefs = engine::Prefs();
    prefs.SetInt("GoldGiftChance", giftChance);
    game::MergeProgress::Save();
    prefs.SetString(game::FormSpin::kOwedPrizeKey, owed.prize);
    prefs.SetString(game::TreasureChestControl::kWaitingGiftsKey, engine::ToJson(owed.gifts));
    prefs.SetString(game::OfflineManager::kKeptKey, engine::ToJson(owed.offline));
    prefs.SetString(game::FormRewards::kOfferedBoxesKey, engine::ToJson(owed.boxes));
    ASSERT_TRUE(prefs.Save());
    Kill();
  };
  Veteran veteran{.stage = stage};
  session(3, OwedAt(stage, false));
  // The copy that holds the earlier grants, as the game writes it beside a save that owes them.
  const std::string earlier = engine::ReadFile(copy).value();
  // A flip of the header's write version: the start sets the save aside and leaves the copy as it was, while play goes
  // on and the grants change.
  std::string refused = engine::ReadFile(save).value();
  refused[18] = static_cast<char>(refused[18] | 0x02);
  engine::WriteFile(save, refused);
  session(4, OwedAt(stage, true));
  veteran.grantsMoved = {.save = engine::ReadFile(save).value(), .copy = earlier};
  // A sound start keeps the copy as the save stands, and a save point that changes no grant moves the save on alone.
  session(5, OwedAt(stage, true));
  veteran.grantsKept = {.save = engine::ReadFile(save).value(), .copy = engine::ReadFile(copy).value()};
  now = options.now;
  log.TakeErrors();
  log.TakeWarnings();
  return veteran;
}

Outcome VeteranSaveTest::StartOn(const std::optional<std::string>& store, const std::optional<std::string>& lastGood,
                                 const std::set<std::string>& named) {
  game.reset();
  ForgetSave();
  if (store) engine::WriteFile(save, *store);
  if (lastGood) engine::WriteFile(copy, *lastGood);
  options.now = now;
  Outcome outcome;
  const auto count = [&] {
    log.TakeErrors();
    outcome.warnings += static_cast<int>(log.TakeWarnings().size());
  };
  try {
    Start();
  } catch (const std::exception& error) {
    outcome.stopped = error.what();
    game.reset();
    count();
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
  if (std::filesystem::exists(copy)) {
    outcome.copyBytes = engine::ReadFile(copy).value();
    outcome.copy = HoldingsOf(outcome.copyBytes);
  }
  for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = file.path().filename();
    outcome.savesSetAside += name.starts_with("prefs.db.damaged-");
    outcome.copiesSetAside += name.starts_with("prefs.db.last-good.damaged-");
  }
  count();
  return outcome;
}

Holdings VeteranSaveTest::HoldingsOf(const std::string& bytes) {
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

std::optional<std::string> GrantsMarkOf(const std::string& bytes) {
  // The header's user_version, then its application_id.
  constexpr size_t kMark = 60, kEnd = 72;
  if (bytes.size() < kEnd || bytes.substr(kMark, 4) == std::string(4, '\0')) return std::nullopt;
  return bytes.substr(kMark, kEnd - kMark);
}

}  // namespace play
