#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/csv.h"

/// The packaged balancing tables (content/tables), each read on its first use.
namespace game::CSVData {

/// A row per turret level.
const CSV& mechadata();
/// A row per player level.
const CSV& leveldata();
/// A row per stage.
const CSV& stagedata();
/// The steps of the long-form offline gain.
const CSV& offlinedata();
/// A row per day of the sign-in cycle.
const CSV& signrwdsdata();
/// A row per feature id.
const CSV& functionsdata();
/// A row per task id.
const CSV& taskdata();
/// A row per sector of the wheel.
const CSV& spindata();
/// A row per zombie, then a row per boss.
const CSV& enemySkillResis();
/// A row per upgrade material.
const CSV& itemdata();
/// The steps of the turrets' damage gain.
const CSV& gaindata();

/// Reads any packaged table; a missing one is empty.
CSV Load(const std::string& filename);

/// The file of every packaged table that the game reads, those above and the few read elsewhere.
const std::vector<std::string>& PackagedTables();
/// What is wrong with that baked table, or none: its mistake as `FindTableMistake` finds it, or that it cannot be read.
std::optional<std::string> ProblemWith(const std::string& filename);

}  // namespace game::CSVData
