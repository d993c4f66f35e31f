#include "check/data.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <vector>

#include "core/data/csv_data.h"
#include "core/data/table_rules.h"
#include "core/data/wave_config.h"
#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/canvas/sprite.h"
#include "sdk/settings.h"

namespace check {
namespace {

void CheckTables(const std::string& named, Faults& faults) {
  game::TableContext context{
      .rowsOf = [](std::string_view table) { return game::CSVData::Load(std::string(table)).count(); }};
  // Without baked pictures there is nothing to look an icon up in, and a table is not blamed for what the pictures
  // step did not make.
  if (engine::ReadContent(engine::kPictureIndexFile)) {
    context.hasPicture = [](std::string_view picture) { return engine::Sprite::Exists(picture); };
  }
  for (const std::string& table : game::CSVData::PackagedTables()) {
    const std::string file = fmt::format("{}/tables/{}", named, table);
    const std::optional<std::string> bytes = engine::ReadContent("tables/" + table);
    if (!bytes) {
      faults.insert(fmt::format("{}: the table is missing or cannot be read, and the game reads it", file));
    } else if (const auto mistake = game::FindTableMistake(table, *bytes, context)) {
      faults.insert(mistake->At(file));
    }
  }
}

/// The settings are read as the game reads them at the start, where a mistake would stop it.
void CheckSettings(const std::string& named, Faults& faults) {
  const std::string file = named + "/settings.json";
  const std::optional<std::string> text = engine::ReadContent("settings.json");
  if (!text) return void(faults.insert(fmt::format("{}: the settings are missing or cannot be read", file)));
  try {
    sdk::AppSettings settings;
    settings.Read(*text, file);
  } catch (const std::exception& error) {
    faults.insert(error.what());
  }
}

/// The game opens the wave table by name and waits for it before the first wave.
void CheckWaveTable(const std::string& named, Faults& faults) {
  const std::string file = fmt::format("{}/{}", named, game::WaveConfig::ContentFile());
  const std::optional<std::string> text = engine::ReadContent(game::WaveConfig::ContentFile());
  if (!text) {
    faults.insert(fmt::format("{}: the wave table is missing or cannot be read, and the game reads it", file));
  } else if (const auto mistake = game::WaveConfig::FindMistake(*text, file)) {
    faults.insert(*mistake);
  }
}

}  // namespace

void CheckData(const std::string& named, Faults& faults) {
  CheckTables(named, faults);
  CheckSettings(named, faults);
  CheckWaveTable(named, faults);
}

}  // namespace check
