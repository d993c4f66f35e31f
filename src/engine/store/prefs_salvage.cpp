#include "engine/store/prefs_salvage.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/store/prefs_folder.h"

#include "engine/store/store_reading.h"
#include "engine/store/stored_column.h"

namespace engine {
namespace {

using RowId = std::int64_t;
/// Each key with the rows it was seen in, those found through the key index first.
using Sightings = std::map<std::string, std::vector<RowId>, std::less<>>;

constexpr RowId kFirstRowId = std::numeric_limits<RowId>::min();
constexpr RowId kLastRowId = std::numeric_limits<RowId>::max();
constexpr int kBusyMilliseconds = 250;
/// How many times the table walk may try a rowid inside a stretch it could not read. A try that fails costs a few
/// microseconds; this many search every stretch of a table of thousands of rows through, rowid by rowid, and keep a
/// table whose rowids lie far apart from holding up the start.
constexpr int kMostTries = 4096;
/// Where a row keeps the check of its bytes, when the table has one.
constexpr int kCheckColumn = 2;

/// The rescue's queries. A damaged schema may name the columns otherwise, but each row still holds the key first and
/// the value second; the queries name them as the schema does. Those on the table alone never read the key index.
struct Queries {
  explicit Queries(const std::vector<std::string>& columns)
      : form(FormOf(static_cast<int>(columns.size()), columns.size() > kCheckColumn ? columns[kCheckColumn] : "")),
        keysAscending(fmt::format("SELECT {0}, rowid FROM prefs ORDER BY {0}", Quoted(columns.at(0)))),
        keysDescending(keysAscending + " DESC"),
        walkTable(fmt::format("SELECT rowid, {} FROM prefs NOT INDEXED WHERE rowid >= ? ORDER BY rowid",
                              Quoted(columns.at(0)))),
        readRow(fmt::format("SELECT {}, {}, {} FROM prefs NOT INDEXED WHERE rowid = ?", Quoted(columns.at(0)),
                            Quoted(columns.at(1)),
                            form == CheckForm::None ? "NULL" : Quoted(columns.at(kCheckColumn)))) {}

  /// A name as SQL gives it, whatever it holds.
  static std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char each : name) {
      if (each == '"') quoted += '"';
      quoted += each;
    }
    return quoted + '"';
  }

  /// How the rows are checked, as the schema names the third column.
  CheckForm form;
  std::string keysAscending;
  std::string keysDescending;
  std::string walkTable;
  std::string readRow;
};

/// A connection to a damaged file, on which any query may fail.
class DamagedFile {
 public:
  /// Failures that say nothing of the file name it `shownAs`.
  DamagedFile(const std::string& path, const std::string& shownAs) : _shownAs(shownAs) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    _handle.reset(handle);
    if (status != SQLITE_OK) {
      Trouble(status);
      _handle.reset();
      return;
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    sqlite3_exec(handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    // The schema is taken as far as it reads, so that a damaged part of it does not hide the table; the file's length
    // is then also taken from the file where the header claims more.
    sqlite3_exec(handle, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
  }

  /// The names of the columns that the query gives, or none when it cannot be asked.
  std::vector<std::string> ColumnNames(const std::string& sql) {
    sqlite3_stmt* statement = Prepared(sql);
    std::vector<std::string> names;
    for (int column = 0; statement && column < sqlite3_column_count(statement); ++column) {
      const char* name = sqlite3_column_name(statement, column);
      if (!name) Trouble(SQLITE_NOMEM);
      names.emplace_back(name);
    }
    return names;
  }

  /// The size of the file's pages, or 0 when it cannot be told.
  std::int64_t PageSize() {
    std::int64_t size = 0;
    Each("PRAGMA page_size", std::nullopt, [&](sqlite3_stmt* row) {
      size = sqlite3_column_int64(row, 0);
      return true;
    });
    return size;
  }

  /// Hands each row of the query to `take`, which may stop it by answering false. True when the query read to its
  /// end.
  bool Each(const std::string& sql, std::optional<StoredValue> argument,
            const std::function<bool(sqlite3_stmt*)>& take) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    // Let go of the rows, and of the read that holds them, however the query ends.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> reset(statement, &sqlite3_reset);
    if (argument) BindValue(statement, 1, *argument);
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
      if (!take(statement)) return false;
      // A column that could not be copied out leaves that error behind.
      if (sqlite3_errcode(_handle.get()) == SQLITE_NOMEM) Trouble(SQLITE_NOMEM);
    }
    if (status != SQLITE_DONE) Trouble(status);
    return status == SQLITE_DONE;
  }

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  /// Throws what says nothing of the file, and lets the rest pass as damage.
  void Trouble(int status) const {
    if (!SaysNothingOfTheFile(status)) return;
    throw StoreError(fmt::format("{}: {}", _shownAs, _handle ? sqlite3_errmsg(_handle.get()) : sqlite3_errstr(status)),
                     status);
  }

  /// The walk asks the same few queries thousands of times; each is made once.
  sqlite3_stmt* Prepared(const std::string& sql) {
    if (!_handle) return nullptr;
    if (const auto known = _statements.find(sql); known != _statements.end()) return known->second.get();
    sqlite3_stmt* raw = nullptr;
    if (const int status = sqlite3_prepare_v2(_handle.get(), sql.c_str(), -1, &raw, nullptr); status != SQLITE_OK) {
      Trouble(status);
      return nullptr;
    }
    return _statements.emplace(sql, Statement(raw, &sqlite3_finalize)).first->second.get();
  }

  std::string _shownAs;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _handle{nullptr, &sqlite3_close};
  // Declared after the connection, so that they are finished before it closes.
  std::map<std::string, Statement> _statements;
};

/// Where each key was seen, and which keys the key index gives each row.
struct Seen {
  Sightings rowsOf;
  std::map<RowId, StoredKeys> indexedAt;
  StoredKeys indexed;
  /// Whether the key index read whole, from its first entry to its last, in order.
  bool indexWhole = false;
  /// The least and greatest rowids seen anywhere.
  RowId lowest = kLastRowId;
  RowId highest = kFirstRowId;

  void Sighted(std::string key, RowId rowid) {
    lowest = std::min(lowest, rowid);
    highest = std::max(highest, rowid);
    std::vector<RowId>& rows = rowsOf[std::move(key)];
    if (std::ranges::find(rows, rowid) == rows.end()) rows.push_back(rowid);
  }
};

/// Walks the key index from either end, as far as it reads. It names the rows on table pages that do not read, and
/// finds the rows of keys whose table pages do.
void WalkIndex(DamagedFile& file, const Queries& queries, Seen& seen) {
  for (const bool ascending : {true, false}) {
    std::optional<std::string> last;
    const bool whole =
        file.Each(ascending ? queries.keysAscending : queries.keysDescending, std::nullopt, [&](sqlite3_stmt* row) {
          if (sqlite3_column_type(row, 0) == SQLITE_NULL) return true;
          std::string key = ColumnText(row, 0);
          // Keys out of order come from a page that lies; what follows it cannot be trusted. A key twice is an entry
          // damaged in place, which names whatever row it names.
          if (last && (ascending ? key < *last : key > *last)) return false;
          const RowId rowid = sqlite3_column_int64(row, 1);
          seen.indexedAt[rowid].insert(key);
          seen.indexed.insert(key);
          seen.Sighted(key, rowid);
          last = std::move(key);
          return true;
        });
    if (ascending) seen.indexWhole = whole;
  }
}

/// Walks the table in rowid order, and searches what lies between for rows on pages that still read.
class TableWalk {
 public:
  TableWalk(DamagedFile& file, const Queries& queries, Seen& seen) : _file(file), _queries(queries), _seen(seen) {}

  /// True when the table read whole at once.
  bool Run() {
    const std::optional<RowId> gap = ReadOn(kFirstRowId, kLastRowId);
    if (!gap) return true;
    // SQLite numbers rows from 1 up; a row below that is only looked for once one has been seen.
    const RowId first = std::max(*gap, std::min<RowId>(1, _seen.lowest));
    // Up to the last row seen, and past it in growing strides until the table reads again.
    if (_seen.highest >= first) _unread.emplace_back(first, _seen.highest);
    std::optional<RowId> past = _seen.highest < first ? first : _seen.highest;
    while (past && *past < kLastRowId) past = PastGap(*past);
    // Breadth first, so that a search cut short has still tried each stretch evenly.
    while (!_unread.empty() && _triesLeft > 0) {
      const auto [from, last] = _unread.front();
      _unread.pop_front();
      Search(from, last);
    }
    return false;
  }

 private:
  /// Reads rows from `from` on, up to `last`, as far as the table reads. Gives the first rowid it could not read
  /// past, or none when it read all there is up to `last`.
  std::optional<RowId> ReadOn(RowId from, RowId last) {
    bool stopped = false;
    const bool whole = _file.Each(_queries.walkTable, from, [&](sqlite3_stmt* row) {
      const RowId rowid = sqlite3_column_int64(row, 0);
      // A rowid that goes back comes from a page that lies, and could send the walk round in circles.
      if (rowid < from) return false;
      if (rowid > last) {
        stopped = true;
        return false;
      }
      if (sqlite3_column_type(row, 1) != SQLITE_NULL) _seen.Sighted(ColumnText(row, 1), rowid);
      stopped = rowid == last;
      from = rowid + !stopped;
      return !stopped;
    });
    if (whole || stopped) return std::nullopt;
    return from;
  }

  /// Past a stretch that does not read from `from` on, tries rowids ever further on until the table reads again, and
  /// leaves what lies between to the search. Gives where the table stops reading next, if anywhere.
  std::optional<RowId> PastGap(RowId from) {
    const std::uint64_t room = static_cast<std::uint64_t>(kLastRowId) - static_cast<std::uint64_t>(from);
    for (std::uint64_t offset = 1; offset <= room && _triesLeft > 0; offset = offset > room / 2 ? room : offset * 2) {
      const RowId at = static_cast<RowId>(static_cast<std::uint64_t>(from) + offset);
      --_triesLeft;
      const std::optional<RowId> gap = ReadOn(at, kLastRowId);
      if (gap != at) {
        _unread.emplace_back(from, at - 1);
        return gap;
      }
      if (offset == room) break;
    }
    return std::nullopt;
  }

  /// Tries the middle of a stretch of rowids not read yet, reads on from there if it can, and leaves the rest of the
  /// stretch for later.
  void Search(RowId first, RowId last) {
    const RowId middle = first + static_cast<RowId>((static_cast<std::uint64_t>(last) - first) / 2);
    --_triesLeft;
    const std::optional<RowId> gap = ReadOn(middle, last);
    if (middle > first) _unread.emplace_back(first, middle - 1);
    if (gap == middle) {
      if (middle < last) _unread.emplace_back(middle + 1, last);
    } else if (gap) {
      _unread.emplace_back(*gap, last);
    }
  }

  DamagedFile& _file;
  const Queries& _queries;
  Seen& _seen;
  /// Stretches of rowids, first and last, in which rows may still be found.
  std::deque<std::pair<RowId, RowId>> _unread;
  int _triesLeft = kMostTries;
};

/// What a row held when it was read by its rowid. No key when there was no such row, or it held none.
struct ReadRow {
  std::optional<std::string> key;
  std::optional<StoredValue> value;
  CheckColumn check;

  /// Whether the row is what was written under `key`. A row whose check covers its key may hold that key damaged,
  /// and still be the key's own row; one whose check does not, or that has none, must hold the key itself.
  bool Fits(CheckForm form, const std::string& under) const {
    if (!key) return false;
    if (form == CheckForm::Row && check.present) return engine::Fits(form, check, under, value);
    return key == under && engine::Fits(form, check, under, value);
  }
};

/// None when the read failed.
std::optional<ReadRow> Read(DamagedFile& file, const Queries& queries, RowId rowid) {
  ReadRow read;
  const bool whole = file.Each(queries.readRow, rowid, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) == SQLITE_NULL) return true;
    read.key = ColumnText(row, 0);
    read.value = ColumnValue(row, 1);
    if (queries.form != CheckForm::None) read.check = ReadCheck(row, kCheckColumn);
    return true;
  });
  return whole ? std::optional(std::move(read)) : std::nullopt;
}

/// The rows read by their rowids, and the keys that a sound entry of the key index gives: one that names a row which
/// is what was written under that key.
struct Rows {
  std::map<RowId, std::optional<ReadRow>> byRowid;
  StoredKeys soundlyIndexed;
};

/// The key that the row is carried under, if any: the key of a sound index entry that names it. A row whose check
/// covers its key and holds stands under that key where no sound entry gives the key, while the index vouches for it,
/// naming the row or the key with an entry that is damaged, or cannot tell, not having read whole. Nothing else is
/// carried: bytes that a damaged cell pointer or cell header reads as a row, or an old row's cell left on its page,
/// hold names that the index does not give, or gives to their key's own row. Where the index cannot tell, a row of a
/// form whose check does not cover the key stands under a key that the index does not give, as a lookup by that key
/// would find it.
std::optional<std::string> CarriedUnder(const Seen& seen, const Rows& rows, CheckForm form, RowId rowid,
                                        const ReadRow& row) {
  const auto indexed = seen.indexedAt.find(rowid);
  if (indexed != seen.indexedAt.end()) {
    for (const std::string& key : indexed->second) {
      if (row.Fits(form, key)) return key;
    }
  }
  if (!row.key || !row.Fits(form, *row.key) || rows.soundlyIndexed.contains(*row.key)) return std::nullopt;
  const bool known = seen.indexed.contains(*row.key);
  if (form == CheckForm::Row && row.check.present) {
    if (indexed != seen.indexedAt.end() || known || !seen.indexWhole) return row.key;
  } else if (!seen.indexWhole && !known && (form == CheckForm::None || row.check.present)) {
    return row.key;
  }
  return std::nullopt;
}

}  // namespace

SalvagedRows SalvageRows(const std::string& path, const std::string& shownAs) {
  DamagedFile file(path, shownAs.empty() ? path : shownAs);
  SalvagedRows salvaged;
  const std::vector<std::string> columns = file.ColumnNames("SELECT * FROM prefs");
  if (columns.size() < 2) return salvaged;
  const Queries queries(columns);
  Seen seen;
  WalkIndex(file, queries, seen);
  salvaged.complete = TableWalk(file, queries, seen).Run() && !EndsInsideAPage(path, file.PageSize());

  Rows rows;
  for (const auto& [key, rowids] : seen.rowsOf) {
    for (const RowId rowid : rowids) {
      if (!rows.byRowid.contains(rowid)) rows.byRowid.emplace(rowid, Read(file, queries, rowid));
    }
  }
  for (const auto& [rowid, keys] : seen.indexedAt) {
    const std::optional<ReadRow>& row = rows.byRowid.at(rowid);
    for (const std::string& key : keys) {
      if (row && row->Fits(queries.form, key)) rows.soundlyIndexed.insert(key);
    }
  }
  const auto carriedUnder = [&](RowId rowid) {
    const std::optional<ReadRow>& row = rows.byRowid.at(rowid);
    return row ? CarriedUnder(seen, rows, queries.form, rowid, *row) : std::nullopt;
  };
  for (const auto& [key, rowids] : seen.rowsOf) {
    bool carried = false;
    for (const RowId rowid : rowids) {
      if (carriedUnder(rowid) != key) continue;
      carried = true;
      const std::optional<StoredValue>& value = rows.byRowid.at(rowid)->value;
      // A row without a value holds nothing, as in a sound file.
      if (!value) continue;
      const auto [first, isFirst] = salvaged.values.emplace(key, *value);
      // Another row that holds the key: its value is kept apart, unless it is the one carried.
      if (!isFirst && first->second != *value) salvaged.others[key].push_back(*value);
    }
    // In a damaged file, a key that was found and not carried is lost, whatever became of its row.
    if (!carried) salvaged.lost.insert(key);
  }
  // A row of a key, that the index names so and that is not what was written, is damage, kept under that key: one
  // whose check covers the key is named by the index alone. Whatever else no sound name holds stays in the damaged
  // file only.
  for (const auto& [rowid, keys] : seen.indexedAt) {
    const std::optional<ReadRow>& row = rows.byRowid.at(rowid);
    if (!row || !row->value || carriedUnder(rowid)) continue;
    const bool coversKey = queries.form == CheckForm::Row && row->check.present;
    for (const std::string& key : keys) {
      if (coversKey || row->key == key) salvaged.failing[key].push_back(*row->value);
    }
  }
  return salvaged;
}

}  // namespace engine
