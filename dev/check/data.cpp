#include "check/data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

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

/// Finds the first key that one object of a JSON text names twice, as the place of its second naming among all that
/// name it, since the game keeps the last of them and so plays a setting that the text seems to set otherwise.
class RepeatedKeys : public nlohmann::json::json_sax_t {
 public:
  std::optional<std::pair<std::string, int>> repeated;

  bool key(std::string& name) override {
    const int naming = ++_namings[name];
    if (!_open.empty() && !_open.back().insert(name).second && !repeated) repeated = {name, naming};
    return true;
  }
  bool start_object(size_t) override { return _open.emplace_back(), true; }
  bool end_object() override { return _open.pop_back(), true; }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_array(size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::vector<std::set<std::string>> _open;
  std::map<std::string, int> _namings;
};

/// The line of the `naming`th key of that name in a JSON text, or 1: the settings have no line of their own once
/// parsed.
int LineOfNaming(std::string_view text, std::string_view key, int naming) {
  const std::string quoted = fmt::format("\"{}\"", key);
  size_t at = 0;
  for (int seen = 0; (at = text.find(quoted, at)) != text.npos; at += quoted.size()) {
    const size_t after = text.find_first_not_of(" \t\r\n", at + quoted.size());
    if (after != text.npos && text[after] == ':' && ++seen == naming) break;
  }
  if (at == text.npos) return 1;
  return engine::LineOfByte(text, at);
}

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
  const std::string text = engine::ReadContent("settings.json").value_or("");
  const std::optional<engine::Value> json = engine::ParseJson(text);
  if (!json) {
    faults.insert(fmt::format("{}: the settings are missing or are not JSON", file));
    return;
  }
  RepeatedKeys keys;
  nlohmann::json::sax_parse(text, &keys);
  if (keys.repeated) {
    const auto& [key, naming] = *keys.repeated;
    faults.insert(fmt::format("{}:{}: the setting \"{}\" is given on line {} already, and the game keeps only the last",
                              file, LineOfNaming(text, key, naming), key, LineOfNaming(text, key, naming - 1)));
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
    const int line = close == what.npos ? 1 : LineOfNaming(text, what.substr(open + 1, close - open - 1), 1);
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
