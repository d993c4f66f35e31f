#pragma once

#include "core/economy/economy_data.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

/// Holds the authored economy and works out prices and earnings.
class EconomyManager : public tools::QuillSingleton<EconomyManager> {
 public:
  static void Describe(Schema<EconomyManager>& schema);

  const EconomyData& Metadata() const { return *_metaData; }

  /// The figure that skill and cannon damage and the income estimates start from.
  float GetUnitEarnings(int level) const;
  Price GetUnitPriceAtLevel(int level) const { return Metadata().UnitPrices().at(level).Price; }
  /// The base price of a turret of that level.
  static float GetUnitPriceAsBigInteger(int level);
  /// That price after so many purchases.
  static float GetAlteredUnitPrice(int level, int purchaseAmounts);
  static void DebugPrintLevel25Price();

 private:
  Ref<EconomyData> _metaData;
};

}  // namespace game
