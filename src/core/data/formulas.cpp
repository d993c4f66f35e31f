/*
 * Computes the game's balance figures, such as boost time left, enemy life, offline income, damage
 * and prices, and converts map positions for the UI. Nothing is cached here: each call reads the
 * current progress, cloud settings or tables, so results shift as the player advances.
 * `FunctionConsle::Instance` and `LevelSwitch::instance` must be set before the skill damage and
 * position functions run.
 */
#include <algorithm>
#include <limits>

#include "core/boot/level_switch.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/data/function_consle.h"
#include "core/economy/economy_manager.h"
#include "core/economy/reward_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/render/camera.h"

namespace game::Common {
namespace {

constexpr int kFireUnitSeconds = 60;
constexpr int kCoinUnitSeconds = 300;

float HighestUnitEarnings() {
  return EconomyManager::instance()->GetUnitEarnings(MergeProgress::Instance().HighestUpgradeLevel());
}

}  // namespace

int CM_LevelNow() { return MergeProgress::Instance().getVirtual60Level(); }

// Negative once the boost has run out, which `UnitsIn` turns into 0.
double CM_FireX2HoldTime() { return MergeProgress::Instance().TurboDueTimeFireX2 - Time::LocalNow(); }

double CM_CoinX2HoldTime() { return MergeProgress::Instance().TurboDueTimeCoinX2 - Time::LocalNow(); }

int CM_FireX2Unit() { return UnitsIn(CM_FireX2HoldTime(), kFireUnitSeconds); }

int CM_CoinX2Unit() { return UnitsIn(CM_CoinX2HoldTime(), kCoinUnitSeconds); }

// A unit that has begun counts whole: with 60-second units, 60 seconds give 1 and 61 give 2.
// Negative time gives 0.
int UnitsIn(double remaining, int unitSeconds) {
  const float units = static_cast<float>(remaining) / static_cast<float>(unitSeconds);
  return std::max(0, engine::ToInt(std::ceil(units)));
}

float GetEnemyLife(int level, bool isElite, bool isBoss) {
  constexpr int kLastGentleLevel = 40;
  constexpr float kLeastLife = 20;
  constexpr float kLargest = std::numeric_limits<float>::max();
  // The exponent grows with the level and jumps once after level 40: 2.298 at level 40, 2.3192 at
  // level 41.
  const double exponent = 2.25 + 0.0012 * level + (level > kLastGentleLevel ? 0.02 : 0);
  // The cap is applied as a `double`, because converting a value beyond the range of `float` is
  // undefined. Level 1 gives 1 + 20 = 21.
  const float base = static_cast<float>(std::min<double>(std::pow(level, exponent), kLargest)) + kLeastLife;
  // Elite is tested first, so an elite boss only doubles. At player level 3 a boss multiplies by
  // at most 5.
  const int factor = isElite ? 2 : isBoss ? std::min(CloudData::Current().bosshprate, CM_LevelNow() + 2) : 1;
  return std::min(base * static_cast<float>(factor), kLargest);
}

// At level 5, 300 minutes are paid as 240: 240 * 5 / 10 = 120.
float GET_OFFLINE_EARNING_COIN(int minutes) {
  constexpr int kLongestPaidMinutes = 240;
  return static_cast<float>(std::clamp(minutes, 0, kLongestPaidMinutes) * CM_LevelNow()) / 10;
}

// Pays each step for the seconds that fall inside it. Rows must ascend by `min_time`, since the
// loop stops at the first step not reached, and the last row only ends the table. With steps 0 to
// 3600 at 100 and 3600 to 7200 at 50, 5400 seconds at 2 gold give 7200 + 1800 = 9000.
float CalculateGainForTime(int seconds) {
  const CSV& steps = CSVData::offlinedata();
  const float goldPerSecond = RewardManager::instance()->GetTotalGoldPerSecond();
  float gain = 0;
  for (int row = 1; row < steps.count() && steps.getInt(row, "min_time") < seconds; ++row) {
    const int spent = std::min(seconds, steps.getInt(row, "max_time")) - steps.getInt(row, "min_time");
    gain += goldPerSecond * static_cast<float>(spent) * steps.getFloat(row, "revenue_multiple") / 100;
  }
  return gain;
}

// Adds up the gains of all steps reached, on top of 1, so rows must ascend by level; the last row
// is not read. Gains of 0.5 from level 1 and 0.2 from level 10 make 1.5 at level 9 and 1.7 at
// level 10.
float CAL_LEVEL_GAIN(int level) {
  const CSV& steps = CSVData::gaindata();
  float gain = 1;
  for (int row = 1; row < steps.count() && steps.getInt(row, "level") <= level; ++row)
    gain += steps.getFloat(row, "gain");
  return gain;
}

float GET_SKILL_DAMEGE(Skill::eType type) {
  const SkillConfig* config = FunctionConsle::Instance->getConfig(type);
  if (!config) return 0;
  const float damage = HighestUnitEarnings() * config->normalParam;
  // Slot 0 belongs to the camera shot, so each skill's bonus sits one past its type.
  const int bonusPercent = MergeProgress::Instance().skillLevel()[static_cast<int>(type) + 1];
  return damage + damage * static_cast<float>(bonusPercent) / 100;
}

// With earnings of 100 and a bonus of 10, this is 100 * 60 / 100 * 15 = 900.
float GET_CAMERASHOOT_DAMAGE() {
  const float percent = static_cast<float>(MergeProgress::Instance().skillLevel()[0]) + 50;
  return HighestUnitEarnings() * percent / 100 * 15;
}

float TurretBuyPrice() {
  constexpr std::array<float, 8> kEarlyPrices = {5, 5, 5, 8, 8, 10, 10, 12};
  const int stage = CM_LevelNow();
  // The formula takes over from the list at level 8 with 16, following the 12 of level 7, and then
  // adds 4 a level.
  return stage < std::ssize(kEarlyPrices) ? kEarlyPrices[stage] : static_cast<float>(4 * stage - 16);
}

// A negative code is a multiple of the current turret price: -3 at level 8 costs 3 * 16 = 48. Any
// other code is the price itself.
float getDynamicPrice(int level) {
  const auto code = static_cast<float>(level);
  return level < 0 ? -code * TurretBuyPrice() : code;
}

int GetBuilderLevel() { return MergeProgress::Instance().builderLevel(); }

// Viewport coordinates do not depend on either camera's placement, so they carry the point from
// the map camera to the UI camera.
Vec3 worldPosToUICameraPos(const Vec3& pos, const engine::Camera& uiCamera) {
  return uiCamera.ViewportToWorld(LevelSwitch::instance->MapCamera()->WorldToViewport(pos));
}

// Stops at the map camera's screen coordinates, so the UI camera has no influence on the result.
Vec3 worldPosToUICameraPos2(const Vec3& pos, const engine::Camera& /*uiCamera*/) {
  return LevelSwitch::instance->MapCamera()->WorldToScreen(pos);
}

}  // namespace game::Common
