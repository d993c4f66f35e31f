/*
 * Parses the wave table from JSON text into one static optional that `WaveConfig` and
 * `TextDataScheme` share. `Instance` puts a placeholder there, `read` starts a routine that hands
 * the packaged text to `Parse`, and `Parse` clears `isDefult`, which turns `IsLoaded` true.
 * Lookups go straight to that optional and give null while it is empty.
 */
#include "core/data/wave_config.h"

#include <fmt/format.h>

#include "engine/base/files.h"
#include "sdk/settings.h"
#include "tools/storage/json_util.h"

namespace game {
namespace {

const std::string kFileName = "mytxt.txt";

Routine Load() {
  constexpr float kSettleSeconds = 0.5f;
  co_await engine::Seconds(kSettleSeconds);
  // A file that cannot be read becomes empty text, which `Read` rejects, so it takes the same
  // logged path as malformed JSON.
  WaveConfig::Instance().Parse(engine::ReadContent(WaveConfig::ContentFile()).value_or(""));
}

}  // namespace

std::string WaveConfig::ContentFile() { return "streaming/" + kFileName; }

RuntimeData WaveConfig::Read(const std::string& text, std::string_view file) {
  if (text.empty())
    throw engine::Error("{}:1: the wave table is empty, and the game waits for it before the first wave", file);
  return engine::FromValue<RuntimeData>(engine::ReadJson(text, file), {.strict = true});
}

std::optional<std::string> WaveConfig::FindMistake(const std::string& text, std::string_view file) {
  try {
    Read(text, file);
  } catch (const engine::Error& error) {
    return error.what();
  }
  return std::nullopt;
}

void EnemyInfo::Describe(Schema<EnemyInfo>& schema) {
  // A model counts from 0; one past the enemies' is only shown by a tool.
  schema.Field("meshIndex", &EnemyInfo::meshIndex, engine::AtLeast(0))
      .Field("life", &EnemyInfo::life, engine::AtLeast(0));
}

void WaveEnemyInfo::Describe(Schema<WaveEnemyInfo>& schema) {
  schema.Field("enemyInfos", &WaveEnemyInfo::enemyInfos).Field("bossInfos", &WaveEnemyInfo::bossInfos);
}

void RuntimeData::Describe(Schema<RuntimeData>& schema) {
  schema.Field("isDefult", &RuntimeData::isDefult).Field("datas", &RuntimeData::datas);
}

WaveConfig& WaveConfig::Instance() {
  static WaveConfig config;
  // Fills an empty optional and leaves a parsed table alone. `Parse` dereferences the optional
  // even after a failed read, so this has to come first.
  if (!*wavesConfig) config.reinit();
  return config;
}

void WaveConfig::reinit() {
  constexpr int kLevels = 30;
  constexpr size_t kBosses = 5;
  constexpr std::array<size_t, 4> kEnemies = {3, 4, 5, 7};
  RuntimeData table{true, std::vector<WaveEnemyInfo>(size_t{kLevels} * kWavesPerLevel)};
  for (size_t i = 0; i < table.datas.size(); ++i) {
    // The last wave of a level holds bosses: entry 4 is level 1, wave 5, as (4 + 1) % 5 is 0.
    if ((i + 1) % kWavesPerLevel == 0) {
      table.datas[i].bossInfos.resize(kBosses);
    } else {
      // The cycle of four sizes runs on across levels: level 1 gets 3, 4, 5 and 7 enemies, while
      // level 2 starts at entry 5 with 4.
      table.datas[i].enemyInfos.resize(kEnemies[i % kEnemies.size()]);
    }
  }
  wavesConfig = std::move(table);
}

void WaveConfig::read(Component& component) { component.StartRoutine(Load()); }

void WaveConfig::Parse(const std::string& text) {
  try {
    // The assignment happens after `Read` returns, so a throw leaves the former table in place.
    // The flag is cleared either way, whatever the text said.
    wavesConfig = Read(text, ContentFile());
  } catch (const engine::Error& error) {
    engine::LogError("the wave table is missing or unreadable: {}", error.what());
  }
  (*wavesConfig)->isDefult = false;
}

void WaveConfig::save() const {
  const auto json = tools::JsonUtil::Serialize(*wavesConfig);
  // Without JSON nothing is written, and an earlier saved file stays as it was.
  if (!json) return;
  engine::LogInfo("save{}", *json);
  WriteIntoTxt(sdk::Settings().dataFolder + "/" + kFileName, *json);
}

void WaveConfig::WriteIntoTxt(const std::string& path, const std::string& message) { engine::WriteFile(path, message); }

std::string WaveConfig::readTxt(const std::string& path) { return engine::ReadFile(path).value_or(""); }

const WaveEnemyInfo* TextDataScheme::getWaveInfo(int level, int wave) const {
  const std::optional<RuntimeData>& table = *WaveConfig::wavesConfig;
  if (!table || level < 1 || wave < 1 || wave > WaveConfig::kWavesPerLevel) return nullptr;
  // Level 2, wave 3 gives 1 * 5 + 2 = entry 7. The pointer returned points into the table, so a
  // later `Parse` or `reinit` can leave it dangling.
  const size_t entry = static_cast<size_t>(level - 1) * WaveConfig::kWavesPerLevel + (wave - 1);
  return entry < table->datas.size() ? &table->datas[entry] : nullptr;
}

}  // namespace game
