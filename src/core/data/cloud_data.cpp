/*
 * Holds the tuning values and overwrites them from loosely typed remote data. `CloudDataParser`
 * looks each value up by name and passes it through the `ConvertRemoteValue` overloads, which
 * write only on success, so a missing or unusable entry keeps the value already there. Boss life
 * rates per level take a second step: the parser only stores the raw `LevelBossLifeRate`, and
 * `SetLevelBossLifeRate` turns one map of it into the table that `GetLevelBossLifeRate` reads.
 */
#include "core/data/cloud_data.h"

#include <limits>

#include "engine/base/static.h"
#include "tools/format/parse.h"
#include "tools/numbers/float_util.h"

namespace game {
namespace {

engine::Static<CloudData> current;

// Brings numbers, flags and text to a double first, so that one range check serves them all. A
// flag becomes 1 or 0; null, lists and maps are refused.
template <class Number>
bool ConvertNumber(const engine::Value& value, Number& out) {
  std::optional<double> number;
  if (value.IsNumber()) number = value.AsDouble();
  if (value.IsBool()) number = value.AsBool();
  if (value.IsString()) number = tools::ParseNumber<Number>(value.AsString());
  if (!number) return false;
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding precedes the range
  // check, so the check sees the number that is cast.
  if constexpr (std::is_integral_v<Number>) number = tools::RoundHalfToEven(*number);
  using Limits = std::numeric_limits<Number>;
  // Casting a double that the target type cannot hold is undefined in C++, so NaN and, for an int,
  // 3000000000 have to be turned away before the cast.
  if (std::isnan(*number) || *number < Limits::lowest() || *number > Limits::max()) return false;
  out = static_cast<Number>(*number);
  return true;
}

}  // namespace

bool ConvertRemoteValue(const engine::Value& value, float& out) { return ConvertNumber(value, out); }

bool ConvertRemoteValue(const engine::Value& value, int& out) { return ConvertNumber(value, out); }

bool ConvertRemoteValue(const engine::Value& value, bool& out) {
  std::optional<bool> flag;
  if (value.IsBool()) flag = value.AsBool();
  if (value.IsNumber()) flag = value.AsDouble() != 0;
  if (value.IsString()) flag = tools::ParseBool(value.AsString());
  // Text that is no flag leaves `out` as it was, while any number except 0 means true.
  out = flag.value_or(out);
  return flag.has_value();
}

CloudData& CloudData::Current() { return *current; }

void CloudData::Load() {
  BossLifeRate = 1;
  // Replaces the whole table, so rates set earlier for other levels are gone and those levels read
  // as 1 again.
  _levelBossLifeRate = {{0, 1.0f}};
  UpgradeChanceAccurate = 1;
}

void CloudData::CloudDataParser(const engine::Value& data) {
  if (const engine::Value* rates = data.Find("LevelBossLifeRate")) LevelBossLifeRate = *rates;
  // Drops the result of the conversion on purpose: a name that `data` lacks, or a misspelt one,
  // changes nothing and gives no warning.
  const auto take = [&data](std::string_view name, auto& field) { ConvertRemoteValue(data[name], field); };
  // Outside their ranges, these would make a boss that is born dead, or a wave that never comes.
  constexpr float kLongestSpawnDelay = 60;
  // Converts into a copy, so a value out of range never reaches the field. With `bosshprate` at 6,
  // a remote 0 leaves 6; a `spwantime` of 60 is taken and 61 is not.
  const auto takeWithin = [&take]<class T>(std::string_view name, T& field, T least, T most) {
    T value = field;
    take(name, value);
    if (value >= least && value <= most) field = value;
  };
  take("BossLifeRate", BossLifeRate);
  takeWithin("bosshprate", bosshprate, 1, std::numeric_limits<int>::max());
  take("keepBossHP", keepBossHP);
  takeWithin("spwantime", spwantime, 0.0f, kLongestSpawnDelay);
  take("dynamicHP", dynamicHP);
  take("dynamicHPValue", dynamicHPValue);
  take("dynamicHPStartLevel", dynamicHPStartLevel);
  take("fixhp", fixhp);
  take("decayRate", decayRate);
  take("dynamicCoin", dynamicCoin);
  take("dynamicCoinValue", dynamicCoinValue);
  take("dynamicCoinStartLevel", dynamicCoinStartLevel);
  take("fixcoin", fixcoin);
  take("UpgradeChanceAccurate", UpgradeChanceAccurate);
  take("MergeUpgradeAccurate", MergeUpgradeAccurate);
  take("MergeUpgradeTimeDuration", MergeUpgradeTimeDuration);
  take("RecycleUpgradeTimeDuration", RecycleUpgradeTimeDuration);
  take("goldGiftRestTime", goldGiftRestTime);
  take("cloud_goldGiftMechaNum", cloud_goldGiftMechaNum);
  take("useAirGift", useAirGift);
  take("AirGiftForceLevel", AirGiftForceLevel);
  take("AirGiftForceTime", AirGiftForceTime);
  take("signInOpenTime", signInOpenTime);
  take("offlineOpenTime", offlineOpenTime);
  take("AutoMergeOpenTime", AutoMergeOpenTime);
  take("GaojiBaoXiangOpenTime", GaojiBaoXiangOpenTime);
  take("zhupaoOpenTime", zhupaoOpenTime);
  take("SkillResetOpenTime", SkillResetOpenTime);
  take("CoinX2_OpenTime", CoinX2_OpenTime);
  take("FireX2_OpenTime", FireX2_OpenTime);
  take("HuiShouLevelUpOpenTime", HuiShouLevelUpOpenTime);
  take("MergeLevelUpOpenTime", MergeLevelUpOpenTime);
  take("shopOpenTime", shopOpenTime);
  take("wurenjiOpenTime", wurenjiOpenTime);
  take("useInterstitialAd", useInterstitialAd);
  take("adTimes", adTimes);
  take("isWaveShowAD", isWaveShowAD);
  take("isRVCalADTime", isRVCalADTime);
  take("rv4NoADCount", rv4NoADCount);
  take("failSuggestLevel", failSuggestLevel);
  take("failSuggestCount", failSuggestCount);
  take("failSuggestTime", failSuggestTime);
}

float CloudData::GetLevelBossLifeRate(int level) const {
  const auto found = _levelBossLifeRate.find(level);
  return found == _levelBossLifeRate.end() ? 1 : found->second;
}

// Adds to the table without clearing it: {"5": 2} sets level 5 and keeps the others, while a key
// that is no whole number is skipped. Call `Load` first to start afresh.
void CloudData::SetLevelBossLifeRate(const engine::Value& values) {
  if (!values.IsMap()) return;
  for (const auto& [key, value] : values.AsMap()) {
    const auto level = tools::ParseNumber<int>(key);
    if (float rate = 1; level && ConvertRemoteValue(value, rate)) _levelBossLifeRate[*level] = rate;
  }
}

}  // namespace game
