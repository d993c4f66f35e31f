#include "core/data/csv_data.h"

namespace game::CSVData {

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

}  // namespace game::CSVData
