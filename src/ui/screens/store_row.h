#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class MergeTurret;
class ProgressBar;
class UIGlosser;

/// One turret level on the shop's turret page. The nearer it is to the player's best, the dearer the way to get it.
class StoreRow : public Component {
 public:
  enum class AvailabilityTypes { Coins, Gems, Locked, Undiscovered, Advertisement };

  static void Describe(Schema<StoreRow>& schema);
  static AvailabilityTypes AvailabilityOf(int level, int highestLevel);

  void Setup(Ref<MergeTurret> turretData);
  void OnClickedBuy();

 private:
  void OnCreate() override;
  void OnEnable() override { Render(); }

  void Render();
  void ShowPrice(engine::Sprite icon, std::string text, bool affordable);
  void BuyWithVideo();
  void Report(const char* suffix, const std::string& value = "none") const;

  std::string dataname = "offline";
  int _level = 0;
  Ref<MergeTurret> _turretData;
  AvailabilityTypes _availability = AvailabilityTypes::Undiscovered;
  float _buyPrice = 0;

  Ref<ProgressBar> _powerBar, _speedBar;
  Ref<engine::Text> _nameText, _levelText, _priceText;
  Ref<engine::Button> _buyButton;
  Color _disabledColor;
  Ref<engine::Image> _currencyIcon, _unitThumbnail;
  engine::Sprite _coinSprite, _gemSprite, _lockerSprite, _advertiseSprite;
  Ref<Object> _unavailableThumbnailMark;
  Ref<UIGlosser> _glosser;
};

}  // namespace game
