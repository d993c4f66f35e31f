#pragma once

#include <optional>

#include "tools/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class MergeTurretButtonUi;

/// Sells one turret at a time into the first empty slot. Its price stands until its next refresh.
class BuyTurretButton : public Component {
 public:
  static inline Ref<BuyTurretButton> instance;

  static void Describe(Schema<BuyTurretButton>& schema);

  float Price() const { return _price; }
  void RefreshPrice();
  /// Puts the free chests' level on sale.
  void RefreshHightestPrice();
  void OnGoldChanged(float /*previousAmount*/, float /*newAmount*/) { RefreshPrice(); }
  void OnClicked();
  /// The purchase itself, for callers that have checked the coins.
  void BuyInto(MergeTurretButtonUi& slot);

 private:
  void OnCreate() override;
  void OnEnable() override { RefreshPrice(); }
  void OnFrame() override;
  void Offer(int level);
  /// Greys the button and reddens its price while the coins are short; a tap still answers with the toast.
  void ShowAffordable(bool affordable);

  Ref<engine::Text> _priceText;
  Ref<engine::Image> _robotImage;
  /// Shown exactly while the coins are short of the price.
  Ref<engine::Object> _shortOfCoins;
  engine::Color _shortPriceColor{1, 0.42f, 0.38f, 1};
  engine::Color _priceColor{1};
  std::optional<bool> _shownAffordable;
  int _level = 1;
  float _price = 0;
};

}  // namespace game
