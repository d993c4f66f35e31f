/*
 * Loads each balancing table from the package once and serves it by reference. Every accessor
 * holds its table in a function-local static: the first call runs `Load`, which C++ guarantees
 * happens once even with several threads, and later calls return the same object. `ProblemWith`
 * reads the bytes afresh instead, so checking a table neither uses nor fills those statics.
 */
#include "core/data/csv_data.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/data/table_rules.h"
#include "engine/base/files.h"

namespace game::CSVData {

// The result of the read is not passed on, so an accessor keeps an empty table for the rest of the
// run and does not try again.
CSV Load(const std::string& filename) {
  CSV table;
  table.loadFileFromResources(filename);
  return table;
}

const CSV& mechadata() {
  static const CSV kTable = Load("mechadata.csv");
  return kTable;
}

const CSV& leveldata() {
  static const CSV kTable = Load("leveldata.csv");
  return kTable;
}

const CSV& stagedata() {
  static const CSV kTable = Load("stagedata.csv");
  return kTable;
}

const CSV& offlinedata() {
  static const CSV kTable = Load("offlinereward.csv");
  return kTable;
}

const CSV& signrwdsdata() {
  static const CSV kTable = Load("SignRewards.csv");
  return kTable;
}

const CSV& functionsdata() {
  static const CSV kTable = Load("FunctionsData.csv");
  return kTable;
}

const CSV& taskdata() {
  static const CSV kTable = Load("TaskData.csv");
  return kTable;
}

const CSV& spindata() {
  static const CSV kTable = Load("SpinData.csv");
  return kTable;
}

const CSV& enemySkillResis() {
  static const CSV kTable = Load("EnemySkillResis.csv");
  return kTable;
}

const CSV& itemdata() {
  static const CSV kTable = Load("ItemData.csv");
  return kTable;
}

const CSV& gaindata() {
  static const CSV kTable = Load("LevelGain.csv");
  return kTable;
}

// Each name must match its key in `ReadColumns` exactly, case included, for the column rules to
// apply; without them only encoding, rows and row widths are checked.
const std::vector<std::string>& PackagedTables() {
  static const std::vector<std::string> kFiles = {
      "mechadata.csv",     "leveldata.csv",    "stagedata.csv",   "offlinereward.csv",   "SignRewards.csv",
      "FunctionsData.csv", "TaskData.csv",     "SpinData.csv",    "EnemySkillResis.csv", "ItemData.csv",
      "LevelGain.csv",     "ContentGuide.csv", "AdjustEvents.csv"};
  return kFiles;
}

std::optional<std::string> ProblemWith(const std::string& filename) {
  const std::optional<std::string> bytes = engine::ReadContent("tables/" + filename);
  if (!bytes) return "is missing or cannot be read";
  if (const auto mistake = FindTableMistake(filename, *bytes)) {
    // The column is empty when the mistake concerns the text, the header or a whole row.
    return mistake->column.empty()
               ? fmt::format("has a mistake on line {}: {}", mistake->line, mistake->what)
               : fmt::format("has a mistake on line {}, in {}: {}", mistake->line, mistake->column, mistake->what);
  }
  return std::nullopt;
}

}  // namespace game::CSVData
