#include "engine/store/prefs_salvage.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/store/stored_column.h"

namespace engine {
namespace {

using RowId = std::int64_t;
/// Each key with the rows it was seen in, those found through the key index first.
using Sightings = std::map<std::string, std::vector<RowId>, std::less<>>;

constexpr RowId kLastRowId = std::numeric_limits<RowId>::max();
constexpr int kBusyMilliseconds = 250;
/// SQLite reports back after this many steps of a query...
constexpr int kStepsPerReport = 10'000;
/// ...and a query is stopped after this many reports. That is far beyond what any query here needs, but a damaged
/// page that sends a walk round in circles cannot hold up the start.
constexpr int kMostReports = 10'000;

constexpr const char* kWalkTable = "SELECT rowid, key FROM prefs WHERE rowid >= ? ORDER BY rowid";
constexpr const char* kProbeTable = "SELECT rowid, key FROM prefs WHERE rowid >= ? ORDER BY rowid LIMIT 1";
constexpr const char* kReadRow = "SELECT key, value FROM prefs WHERE rowid = ?";

/// A connection to a damaged file, on which any query may fail.
class DamagedFile {
 public:
  explicit DamagedFile(const std::string& path) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    _handle.reset(handle);
    if (status != SQLITE_OK) {
      _handle.reset();
      return;
    }
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    sqlite3_exec(handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    sqlite3_progress_handler(handle, kStepsPerReport, &DamagedFile::Report, this);
  }

  /// Hands each row of the query to `take`, which may stop it by answering false. True when the query read to its
  /// end.
  bool Each(const char* sql, std::optional<StoredValue> argument, const std::function<bool(sqlite3_stmt*)>& take) {
    sqlite3_stmt* raw = nullptr;
    if (!_handle || sqlite3_prepare_v2(_handle.get(), sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (argument) BindValue(raw, 1, *argument);
    _reports = 0;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(raw)) == SQLITE_ROW) {
      // A column that could not be copied out leaves that error behind.
      if (!take(raw) || sqlite3_errcode(_handle.get()) == SQLITE_NOMEM) return false;
    }
    return status == SQLITE_DONE;
  }

 private:
  static int Report(void* file) { return ++static_cast<DamagedFile*>(file)->_reports > kMostReports; }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _handle{nullptr, &sqlite3_close};
  int _reports = 0;
};

void Sighted(Sightings& sightings, std::string key, RowId rowid) {
  std::vector<RowId>& rows = sightings[std::move(key)];
  if (std::ranges::find(rows, rowid) == rows.end()) rows.push_back(rowid);
}

/// Walks the key index from either end, as far as it reads. It names the rows on table pages that do not read, and
/// finds the rows of keys whose table pages do.
void WalkIndex(DamagedFile& file, Sightings& sightings) {
  for (const bool ascending : {true, false}) {
    std::optional<std::string> last;
    file.Each(
        ascending ? "SELECT key, rowid FROM prefs ORDER BY key" : "SELECT key, rowid FROM prefs ORDER BY key DESC",
        std::nullopt, [&](sqlite3_stmt* row) {
          if (sqlite3_column_type(row, 0) == SQLITE_NULL) return true;
          std::string key = ColumnText(row, 0);
          // Keys out of order come from a page that lies; what follows it cannot be trusted.
          if (last && (ascending ? key <= *last : key >= *last)) return false;
          Sighted(sightings, key, sqlite3_column_int64(row, 1));
          last = std::move(key);
          return true;
        });
  }
}

/// The least rowid above `from` from which the table reads again, if any: out in growing strides until it reads,
/// then back in halves to where it starts to.
std::optional<RowId> FirstReadingPast(DamagedFile& file, RowId from) {
  const auto at = [&](std::uint64_t offset) { return static_cast<RowId>(static_cast<std::uint64_t>(from) + offset); };
  const auto reads = [&](std::uint64_t offset) {
    return file.Each(kProbeTable, at(offset), [](sqlite3_stmt*) { return true; });
  };
  const std::uint64_t room = static_cast<std::uint64_t>(kLastRowId) - static_cast<std::uint64_t>(from);
  std::uint64_t failing = 0;
  std::uint64_t reading = 0;
  for (std::uint64_t offset = 1;; offset = offset > room / 2 ? room : offset * 2) {
    if (offset > room) return std::nullopt;
    if (reads(offset)) {
      reading = offset;
      break;
    }
    if (offset == room) return std::nullopt;
    failing = offset;
  }
  while (reading - failing > 1) {
    const std::uint64_t middle = failing + (reading - failing) / 2;
    (reads(middle) ? reading : failing) = middle;
  }
  return at(reading);
}

/// Walks the table in rowid order, going on past each page that does not read.
void WalkTable(DamagedFile& file, Sightings& sightings) {
  RowId from = std::numeric_limits<RowId>::min();
  for (;;) {
    bool atLastRowId = false;
    const bool whole = file.Each(kWalkTable, from, [&](sqlite3_stmt* row) {
      const RowId rowid = sqlite3_column_int64(row, 0);
      if (rowid < from) return false;
      if (sqlite3_column_type(row, 1) != SQLITE_NULL) Sighted(sightings, ColumnText(row, 1), rowid);
      atLastRowId = rowid == kLastRowId;
      from = rowid + !atLastRowId;
      return !atLastRowId;
    });
    if (whole || atLastRowId) return;
    const auto next = FirstReadingPast(file, from);
    if (!next) return;
    from = *next;
  }
}

}  // namespace

SalvagedRows SalvageRows(const std::string& path) {
  DamagedFile file(path);
  Sightings sightings;
  WalkIndex(file, sightings);
  WalkTable(file, sightings);

  SalvagedRows salvaged;
  for (const auto& [key, rows] : sightings) {
    const bool read = std::ranges::any_of(rows, [&](RowId rowid) {
      bool holdsKey = false;
      std::optional<StoredValue> value;
      const bool whole = file.Each(kReadRow, rowid, [&](sqlite3_stmt* row) {
        holdsKey = sqlite3_column_type(row, 0) != SQLITE_NULL && ColumnText(row, 0) == key;
        value = ColumnValue(row, 1);
        return true;
      });
      if (!whole || !holdsKey) return false;
      // A row without a value holds nothing, as in a sound file.
      if (value) salvaged.values.emplace(key, *std::move(value));
      return true;
    });
    if (!read) salvaged.lost.insert(key);
  }
  return salvaged;
}

}  // namespace engine
