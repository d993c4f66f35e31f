#include "core/economy/economy_manager.h"

#include "core/data/common.h"
#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"

namespace game {
namespace {

/// Multiplies step by step, rounding to a float each time, and stops at infinity.
float Grown(float amount, float factor, int steps) {
  for (int step = 0; step < steps && std::isfinite(amount); ++step) amount *= factor;
  return amount;
}

}  // namespace

void EconomyManager::Describe(Schema<EconomyManager>& schema) { schema.Field("_metaData", &EconomyManager::_metaData); }

float EconomyManager::GetUnitEarnings(int level) const {
  return Grown(Metadata().FirstUnitEarnings(), Metadata().EarningsIncrement(), std::max(level, 1) - 1);
}

float EconomyManager::GetUnitPriceAsBigInteger(int level) {
  return Common::getShopPirce(level, MergeProgress::Instance().GetPurchaseAmount(level));
}

float EconomyManager::GetAlteredUnitPrice(int level, int purchaseAmounts) {
  // The first level is kept cheap: its first purchases do not raise the price at all.
  constexpr int kFirstRaise = 3;
  const float base = GetUnitPriceAsBigInteger(level);
  if (level != 1) return Grown(base, 1.175f, purchaseAmounts);
  if (purchaseAmounts < kFirstRaise) return base;
  return Grown(base, purchaseAmounts == kFirstRaise ? 1.14f : 1.07f, purchaseAmounts);
}

void EconomyManager::DebugPrintLevel25Price() {
  const float price = GetUnitPriceAsBigInteger(25);
  engine::LogInfo("{}", EconomyUtils::WithGroupSeparators(price));
  engine::LogInfo("{}", EconomyUtils::BigNumberToString(price));
}

}  // namespace game
