#include "core/data/table_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "core/data/csv.h"
#include "core/data/csv_reader.h"
#include "core/data/split_cell.h"
#include "tools/format/parse.h"

namespace game {
namespace {

/// How the game reads a column: each throws `std::invalid_argument` where that reading meets something else than it
/// needs, with the same calls as the game makes.
using Reading = void (*)(const CSV& table, int row, std::string_view column);

void AsText(const CSV& /*table*/, int /*row*/, std::string_view /*column*/) {}

void AsWhole(const CSV& table, int row, std::string_view column) {
  try {
    table.getInt(row, column);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument(fmt::format("'{}' is not a whole number", table.getString(row, column)));
  }
}

void AsNumber(const CSV& table, int row, std::string_view column) {
  try {
    table.getDecimal(row, column);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument(fmt::format("'{}' is not a number", table.getString(row, column)));
  }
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
    try {
      CSVHelper::GetFloat(field);
    } catch (const std::invalid_argument&) {
      throw std::invalid_argument(fmt::format("'{}' has '{}' where a number belongs", whole, field));
    }
  }
}

template <char... kSeparators>
void AsNumbers(const CSV& table, int row, std::string_view column) {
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

/// Skill numbers joined by ':', or nothing (see `SkillSystem`).
void AsSkills(const CSV& table, int row, std::string_view column) {
  const std::string& cell = table.getString(row, column);
  if (cell.empty()) return;
  const Common::slipdata skills(cell, ':');
  for (int i = 0; i < skills.count(); ++i) {
    if (!tools::ParseNumber<int>(skills.value(i))) {
      throw std::invalid_argument(fmt::format("'{}' has '{}' where a skill's number belongs", cell, skills.value(i)));
    }
  }
}

struct Column {
  std::string_view name;
  Reading reading;
};

/// The columns that the game reads of each packaged table, and how.
const std::map<std::string_view, std::vector<Column>>& ReadColumns() {
  static const std::map<std::string_view, std::vector<Column>> kTables = {
      {"mechadata.csv", {{"output_gold_second", AsNumber}, {"merge_exp", AsWhole}}},
      {"leveldata.csv", {{"max_plane", AsWhole}, {"level_up_exp", AsWhole}}},
      {"stagedata.csv",
       {{"waveboss", AsWhole},
        {"wave1", AsNumbers<'#'>},
        {"wave2", AsNumbers<'#'>},
        {"wave3", AsNumbers<'#'>},
        {"wave4", AsNumbers<'#'>},
        {"wave5", AsNumbers<'#'>},
        {"reward_count", AsWhole},
        {"reward_items", AsNumbers<'|', '#'>}}},
      {"offlinereward.csv", {{"min_time", AsWhole}, {"max_time", AsWhole}, {"revenue_multiple", AsNumber}}},
      {"SignRewards.csv", {{"type", AsWhole}, {"value", AsNumber}, {"value1", AsNumber}}},
      {"FunctionsData.csv",
       {{"open_level", AsWhole}, {"open_wave", AsWhole}, {"interval_time", AsWhole}, {"show_time", AsWhole}}},
      {"TaskData.csv",
       {{"type", AsWhole},
        {"sub", AsWhole},
        {"icon", AsText},
        {"name", AsText},
        {"desc", AsText},
        {"condition", AsNumbers<'|'>},
        {"rewards", AsNumbers<'|'>}}},
      {"SpinData.csv", {{"weight", AsNumber}, {"value", AsNumbers<'|'>}, {"x", AsNumber}}},
      {"EnemySkillResis.csv", {{"resis", AsSkills}, {"weaken", AsSkills}}},
      {"ItemData.csv",
       {{"name", AsText},
        {"desc", AsText},
        {"levelup_desc", AsText},
        {"icon", AsText},
        {"weight", AsNumber},
        {"min_range", AsWhole},
        {"max_range", AsWhole}}},
      {"LevelGain.csv", {{"level", AsWhole}, {"gain", AsNumber}}},
      {"ContentGuide.csv",
       {{"type", AsWhole}, {"open_level", AsWhole}, {"sub", AsWhole}, {"name", AsText}, {"desc", AsText}}},
      {"AdjustEvents.csv", {{"Name", AsText}, {"AdjustName", AsText}}},
  };
  return kTables;
}

/// The line of a byte: every line is a row, so rows and lines count alike.
int LineOf(std::string_view bytes, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
  }
  return line;
}

}  // namespace

std::string TableMistake::At(std::string_view file) const {
  return column.empty() ? fmt::format("{}:{}: {}", file, line, what)
                        : fmt::format("{}:{}: {}: {}", file, line, column, what);
}

std::optional<TableMistake> FindTableMistake(std::string_view filename, std::string_view bytes) {
  if (bytes.empty()) return TableMistake{1, "", "the table is empty; it needs a header and rows"};
  try {
    TextLoader::Decode(bytes, TextLoader::kUtf8);
  } catch (const std::invalid_argument& error) {
    const bool marked = bytes.starts_with("\xFF\xFE");
    const auto at = marked ? std::nullopt : TextLoader::FirstNonUtf8(bytes);
    return TableMistake{at ? LineOf(bytes, *at) : 1, "", fmt::format("the text cannot be decoded ({})", error.what())};
  }
  CSV table;
  table.loadData(bytes);
  if (table.count() < 1) return TableMistake{1, "", "there are no rows under the header"};
  const auto rules = ReadColumns().find(filename);
  const std::vector<Column> none;
  const std::vector<Column>& columns = rules == ReadColumns().end() ? none : rules->second;
  for (const Column& column : columns) {
    if (table.getcol(column.name) < 0) {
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
    for (const Column& column : columns) {
      try {
        column.reading(table, row, column.name);
      } catch (const std::invalid_argument& error) {
        return TableMistake{row + 1, std::string(column.name), error.what()};
      }
    }
  }
  return std::nullopt;
}

}  // namespace game
