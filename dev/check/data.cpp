#include "check/data.h"

#include <fmt/format.h>

#include "core/data/csv_data.h"
#include "core/data/table_rules.h"
#include "core/data/wave_config.h"
#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/canvas/sprite.h"
#include "sdk/settings.h"

namespace check {
namespace {

/// The line on which a JSON text first names a key, or 1: the settings have no line of their own once parsed.
int LineOfKey(std::string_view text, std::string_view key) {
  const size_t at = text.find(fmt::format("\"{}\"", key));
  if (at == text.npos) return 1;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

void CheckTables(const std::string& named, Faults& faults) {
  game::TableContext context{
      .rowsOf = [](std::string_view table) { return game::CSVData::Load(std::string(table)).count(); }};
  // A step that bakes the tables before the pictures leaves them to the check of the whole content.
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
  const std::string text = engine::ReadContent("settings.json").value_or("");
  const std::optional<engine::Value> json = engine::ParseJson(text);
  if (!json) {
    faults.insert(fmt::format("{}: the settings are missing or are not JSON", file));
    return;
  }
  try {
    sdk::AppSettings settings;
    settings.Override(*json);
  } catch (const std::exception& error) {
    // The complaint names the setting in quotes, which the text names on its line.
    const std::string_view what = error.what();
    const size_t open = what.find('"');
    const size_t close = open == what.npos ? what.npos : what.find('"', open + 1);
    const int line = close == what.npos ? 1 : LineOfKey(text, what.substr(open + 1, close - open - 1));
    faults.insert(fmt::format("{}:{}: {}", file, line, what));
  }
}

/// The game opens the wave table by name and waits for it before the first wave.
void CheckWaveTable(const std::string& named, Faults& faults) {
  const std::string file = fmt::format("{}/{}", named, game::WaveConfig::ContentFile());
  const std::optional<std::string> text = engine::ReadContent(game::WaveConfig::ContentFile());
  if (!text) {
    faults.insert(fmt::format("{}: the wave table is missing or cannot be read, and the game reads it", file));
  } else if (const auto mistake = game::WaveConfig::FindMistake(*text)) {
    faults.insert(fmt::format("{}: {}", file, *mistake));
  }
}

}  // namespace

void CheckData(const std::string& named, Faults& faults) {
  CheckTables(named, faults);
  CheckSettings(named, faults);
  CheckWaveTable(named, faults);
}

}  // namespace check
