#include "core/data/table_rules.h"

#include <fmt/format.h>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/data/common.h"
#include "core/data/csv.h"
#include "core/data/csv_reader.h"
#include "core/data/split_cell.h"
#include "engine/base/files.h"
#include "tools/format/parse.h"

namespace game {
namespace {

/// How the game reads a column: each throws `std::invalid_argument` where that reading meets something else than it
/// needs, with the same calls as the game makes.
using Reading = std::function<void(const CSV& table, int row, std::string_view column, const TableContext& context)>;

void AsText(const CSV& /*table*/, int /*row*/, std::string_view /*column*/, const TableContext& /*context*/) {}

/// `from_chars` reads "nan", "inf" and "1e308" as numbers, but a float holds none of them, and any of them breaks
/// every sum that the game makes with it.
std::optional<std::string_view> Unusable(double number) {
  if (!std::isfinite(number)) return "not a finite number";
  if (std::abs(number) > std::numeric_limits<float>::max()) return "larger than the game can hold";
  return std::nullopt;
}

int WholeIn(const CSV& table, int row, std::string_view column) {
  try {
    return table.getInt(row, column);
  } catch (const std::invalid_argument&) {
    // A number that the game cannot read as a whole one is named as what it is.
    const std::string& cell = table.getString(row, column);
    const std::optional<double> number = tools::ParseNumber<double>(cell);
    if (number && std::isfinite(*number) && *number == std::floor(*number)) {
      if (std::abs(*number) > std::numeric_limits<int>::max()) {
        throw std::invalid_argument(fmt::format("'{}' is beyond the whole numbers that the game holds, {} to {}", cell,
                                                std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      }
      throw std::invalid_argument(
          fmt::format("'{}' is a whole number that the game does not read so; write {:.0f}", cell, *number));
    }
    throw std::invalid_argument(fmt::format("'{}' is not a whole number", cell));
  }
}

void AsWhole(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  WholeIn(table, row, column);
}

/// A number of things or of seconds, which the game adds up and compares, and which means nothing below zero.
void AsCount(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  if (WholeIn(table, row, column) < 0) {
    throw std::invalid_argument(
        fmt::format("'{}' is below zero, and the game counts with it", table.getString(row, column)));
  }
}

void AsNumber(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  double number = 0;
  try {
    number = table.getDecimal(row, column);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument(fmt::format("'{}' is not a number", table.getString(row, column)));
  }
  if (const auto fault = Unusable(number)) {
    throw std::invalid_argument(fmt::format("'{}' is {}", table.getString(row, column), *fault));
  }
}

/// A whole number from 0 to `last`, which the game compares with one of its kinds and ignores when it is none.
Reading KindOf(int last, std::string_view what) {
  return [last, what](const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
    const int kind = WholeIn(table, row, column);
    if (kind < 0 || kind > last) throw std::invalid_argument(fmt::format("{} is no {} (0 to {})", kind, what, last));
  };
}

/// Numbers joined by the first separator, each of which may be numbers joined by the next, as the game splits them.
void NumbersIn(std::string_view cell, std::string_view separators, std::string_view whole) {
  const Common::slipdata fields(cell, separators.front());
  for (int i = 0; i < fields.count(); ++i) {
    const std::string field = fields.value(i);
    if (separators.size() > 1) {
      NumbersIn(field, separators.substr(1), whole);
      continue;
    }
    double number = 0;
    try {
      number = CSVHelper::GetFloat(field);
    } catch (const std::invalid_argument&) {
      throw std::invalid_argument(fmt::format("'{}' has '{}' where a number belongs", whole, field));
    }
    if (const auto fault = Unusable(number)) {
      throw std::invalid_argument(fmt::format("'{}' has '{}', which is {}", whole, field, *fault));
    }
  }
}

template <char... kSeparators>
void AsNumbers(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  static constexpr char kJoined[] = {kSeparators...};
  const std::string& cell = table.getString(row, column);
  try {
    NumbersIn(cell, std::string_view(kJoined, sizeof(kJoined)), cell);
  } catch (const std::invalid_argument&) {
    // The game reads an empty cell as "-1|-1", which only some columns take.
    if (cell.empty()) throw std::invalid_argument("the cell is empty, and the game reads numbers in it");
    throw;
  }
}

/// Numbers joined by '|', the first of which is one of the game's kinds (a reward's, a task's goal).
Reading KindAndNumbers(int last, std::string_view what) {
  return [last, what](const CSV& table, int row, std::string_view column, const TableContext& context) {
    AsNumbers<'|'>(table, row, column, context);
    const std::string& cell = table.getString(row, column);
    const int kind = Common::slipdata(cell, '|').Integer(0);
    if (kind < 0 || kind > last) {
      throw std::invalid_argument(fmt::format("'{}' starts with {}, which is no {} (0 to {})", cell, kind, what, last));
    }
  };
}

/// A stage's boxes, `item#count` joined by '|': a piece whose item is 0 or less is skipped, as `FormRewards` skips it,
/// and any other names a row of the items.
void AsLootItems(const CSV& table, int row, std::string_view column, const TableContext& context) {
  AsNumbers<'|', '#'>(table, row, column, context);
  const std::string& cell = table.getString(row, column);
  const int items = context.rowsOf ? context.rowsOf("ItemData.csv") : std::numeric_limits<int>::max();
  const Common::slipdata pieces(cell, '|');
  for (int i = 0; i < pieces.count(); ++i) {
    const Common::slipdata piece(pieces.value(i), '#');
    if (piece.count() < 2 || piece.Integer(0) <= 0) continue;
    if (piece.Integer(0) > items) {
      throw std::invalid_argument(
          fmt::format("'{}' has item {}, and ItemData.csv has items 1 to {}", cell, piece.Integer(0), items));
    }
    if (piece.Integer(1) < 0) throw std::invalid_argument(fmt::format("'{}' has a count below zero", cell));
  }
}

/// Skill numbers joined by ':', or nothing (see `SkillSystem`).
void AsSkills(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  constexpr int kLastSkill = static_cast<int>(Skill::eType::eIce);
  const std::string& cell = table.getString(row, column);
  if (cell.empty()) return;
  const Common::slipdata skills(cell, ':');
  for (int i = 0; i < skills.count(); ++i) {
    const auto skill = tools::ParseNumber<int>(skills.value(i));
    if (!skill) {
      throw std::invalid_argument(fmt::format("'{}' has '{}' where a skill's number belongs", cell, skills.value(i)));
    }
    if (*skill < 0 || *skill > kLastSkill) {
      throw std::invalid_argument(fmt::format("'{}' has {}, which is no skill (0 to {})", cell, *skill, kLastSkill));
    }
  }
}

/// The name of a picture that the game shows, which it leaves out, showing what stood there before, when there is none.
void AsPicture(const CSV& table, int row, std::string_view column, const TableContext& context) {
  const std::string& name = table.getString(row, column);
  if (!context.hasPicture || context.hasPicture(name)) return;
  if (name.empty()) throw std::invalid_argument("the cell is empty, and the game shows the picture it names");
  throw std::invalid_argument(fmt::format("there is no picture '{}'", name));
}

/// The number of a row that the game finds by its place (stage 3 is the third row), which must be that place: a row
/// left out or given twice moves every row after it.
void AsItsPlace(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  if (WholeIn(table, row, column) != row) {
    throw std::invalid_argument(
        fmt::format("'{}' stands in row {}, and the game finds each row by its place, so the "
                    "rows are numbered 1, 2, 3 in order",
                    table.getString(row, column), row));
  }
}

/// A name that the game looks a row up by, ignoring case, and of which it only ever finds the first.
void AsUniqueName(const CSV& table, int row, std::string_view column, const TableContext& /*context*/) {
  const std::string& name = table.getString(row, column);
  for (int earlier = 1; earlier < row; ++earlier) {
    if (strcasecmp(table.getString(earlier, column).c_str(), name.c_str()) == 0) {
      throw std::invalid_argument(
          fmt::format("'{}' is named on line {} already, and the game only finds the first", name, earlier + 1));
    }
  }
}

struct Column {
  std::string_view name;
  Reading reading;
  /// A column that only numbers the rows for the reader may be left out.
  bool mayBeLeftOut = false;
};

/// The columns that the game reads of each packaged table, and how; each rule is that of the code that reads it.
const std::map<std::string_view, std::vector<Column>>& ReadColumns() {
  // The kinds of `Common::AddCurrency`, and the goals of `Task`.
  static const Reading kRewardKind = KindOf(Common::kBoostTime, "kind of reward");
  static const Reading kReward = KindAndNumbers(Common::kBoostTime, "kind of reward");
  static const Reading kGoal = KindAndNumbers(5, "goal of a task");
  // The kinds of `Task::Kind`: a task of any other is never listed.
  static const Reading kTaskKind = KindOf(1, "kind of task");
  static const std::map<std::string_view, std::vector<Column>> kTables = {
      {"mechadata.csv", {{"level", AsItsPlace, true}, {"output_gold_second", AsNumber}, {"merge_exp", AsCount}}},
      {"leveldata.csv", {{"level", AsItsPlace, true}, {"max_plane", AsCount}, {"level_up_exp", AsCount}}},
      {"stagedata.csv",
       {{"stage", AsItsPlace, true},
        {"waveboss", AsWhole},
        {"wave1", AsNumbers<'#'>},
        {"wave2", AsNumbers<'#'>},
        {"wave3", AsNumbers<'#'>},
        {"wave4", AsNumbers<'#'>},
        {"wave5", AsNumbers<'#'>},
        {"reward_count", AsWhole},
        {"reward_items", AsLootItems}}},
      {"offlinereward.csv", {{"min_time", AsCount}, {"max_time", AsCount}, {"revenue_multiple", AsNumber}}},
      {"SignRewards.csv",
       {{"day", AsItsPlace, true}, {"type", kRewardKind}, {"value", AsNumber}, {"value1", AsNumber}}},
      {"FunctionsData.csv",
       {{"id", AsItsPlace, true},
        {"open_level", AsWhole},
        {"open_wave", AsWhole},
        {"interval_time", AsWhole},
        {"show_time", AsWhole}}},
      {"TaskData.csv",
       {{"id", AsItsPlace, true},
        {"type", kTaskKind},
        {"sub", AsWhole},
        {"icon", AsText},
        {"name", AsText},
        {"desc", AsText},
        {"condition", kGoal},
        {"rewards", kReward}}},
      {"SpinData.csv", {{"weight", AsNumber}, {"value", kReward}, {"x", AsNumber}}},
      {"EnemySkillResis.csv", {{"id", AsItsPlace, true}, {"resis", AsSkills}, {"weaken", AsSkills}}},
      {"ItemData.csv",
       {{"id", AsItsPlace, true},
        {"name", AsText},
        {"desc", AsText},
        {"levelup_desc", AsText},
        {"icon", AsPicture},
        {"weight", AsNumber},
        {"min_range", AsWhole},
        {"max_range", AsWhole}}},
      {"LevelGain.csv", {{"level", AsWhole}, {"gain", AsNumber}}},
      {"ContentGuide.csv",
       {{"type", KindOf(Common::kGuideMap, "kind of guide entry")},
        {"open_level", AsWhole},
        {"sub", AsWhole},
        {"name", AsText},
        {"desc", AsText}}},
      {"AdjustEvents.csv", {{"Name", AsUniqueName}, {"AdjustName", AsText}}},
  };
  return kTables;
}

struct RowsRead {
  int rows;
  std::string_view what;
};

/// The tables whose rows the game looks up by a number of its own, which a row too few leaves reading zeroes.
const std::map<std::string_view, RowsRead>& RowsThatTheGameReads() {
  static const std::map<std::string_view, RowsRead> kTables = {
      {"mechadata.csv", {Common::kMaxTurretLevel, "one for each turret level"}},
      {"FunctionsData.csv", {Common::kSpinWheel, "one for each feature"}},
      {"SignRewards.csv", {7, "one for each day of the sign-in week"}},
      {"SpinData.csv", {8, "one for each sector of the wheel"}},
      {"EnemySkillResis.csv", {20, "one for each of the ten zombies and the ten bosses"}},
      {"ItemData.csv", {8, "one for each upgrade material"}},
  };
  return kTables;
}

/// The tables whose last row the game never reads (`Task::LastId`, `CalculateGainForTime`, `CAL_LEVEL_GAIN`): it
/// only ends them, and may hold anything of the row's width.
const std::set<std::string_view> kLastRowUnread = {"TaskData.csv", "offlinereward.csv", "LevelGain.csv"};

}  // namespace

std::string TableMistake::At(std::string_view file) const {
  return column.empty() ? fmt::format("{}:{}: {}", file, line, what)
                        : fmt::format("{}:{}: {}: {}", file, line, column, what);
}

std::optional<TableMistake> FindTableMistake(std::string_view filename, std::string_view bytes,
                                             const TableContext& context) {
  if (bytes.empty()) return TableMistake{1, "", "the table is empty; it needs a header and rows"};
  try {
    TextLoader::Decode(bytes, TextLoader::kUtf8);
  } catch (const std::invalid_argument& error) {
    const bool marked = bytes.starts_with("\xFF\xFE");
    const auto at = marked ? std::nullopt : TextLoader::FirstNonUtf8(bytes);
    return TableMistake{at ? engine::LineOfByte(bytes, *at) : 1, "",
                        fmt::format("the text cannot be decoded ({})", error.what())};
  }
  CSV table;
  table.loadData(bytes);
  if (table.count() < 1) return TableMistake{1, "", "there are no rows under the header"};
  const auto rules = ReadColumns().find(filename);
  const std::vector<Column> none;
  const std::vector<Column>& columns = rules == ReadColumns().end() ? none : rules->second;
  for (const Column& column : columns) {
    if (table.getcol(column.name) < 0 && !column.mayBeLeftOut) {
      return TableMistake{1, "", fmt::format("the header has no column '{}', which the game reads", column.name)};
    }
  }
  const int cells = table.Width(0);
  for (int row = 1; row <= table.count(); ++row) {
    // A cell too many is most often a comma in a text, which moves every cell after it.
    if (table.Width(row) != cells) {
      return TableMistake{row + 1, "",
                          fmt::format("the row has {} cell{} where the header has {}", table.Width(row),
                                      table.Width(row) == 1 ? "" : "s", cells)};
    }
    if (row == table.count() && kLastRowUnread.contains(filename)) continue;
    for (const Column& column : columns) {
      if (table.getcol(column.name) < 0) continue;
      try {
        column.reading(table, row, column.name, context);
      } catch (const std::invalid_argument& error) {
        return TableMistake{row + 1, std::string(column.name), error.what()};
      }
    }
  }
  if (const auto needed = RowsThatTheGameReads().find(filename); needed != RowsThatTheGameReads().end()) {
    if (table.count() < needed->second.rows) {
      return TableMistake{table.count() + 2, "",
                          fmt::format("the table ends after {} rows, and the game reads {}, {}", table.count(),
                                      needed->second.rows, needed->second.what)};
    }
  }
  return std::nullopt;
}

}  // namespace game
