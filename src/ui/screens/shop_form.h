#pragma once

#include "engine/canvas/sprite.h"
#include "ui/forms/form_base.h"
#include "ui/screens/store_popup.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Tween;
}  // namespace engine

namespace game {

class StoreRow;

/// The shop: a page of packs, chests and gems, and a page of turrets. Open it through `StorePopup`.
class FormShop : public FormBase {
 public:
  /// The seconds between two videos for gems, and between two for a silver chest.
  static constexpr int kFreeGemsWait = 10 * 60;
  static constexpr int kFreeChestWait = 3 * 60 * 60;

  static void Describe(Schema<FormShop>& schema);

  void refreshWithTapType(StorePopup::TapType type);
  /// Where the gem page was last told to scroll to.
  float needmove() const { return _needmove; }
  void SetNeedmove(float to);

  void buyGem(int id);
  void VideoGemsPurchase();
  void GoldChestPurchase();
  void SilverChestPurchase();
  void showGiftTip(int type);
  void closeGiftTip(int /*type*/) { GiftTip->SetActive(false); }
  /// For the close button, beside closing.
  void closeADChance();

  /// Two draws of a small prize: a material, and gems or a boost.
  static void GrandReward();
  static void NormalReward();

 private:
  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;

  void ShowTurretPage() { refreshWithTapType(StorePopup::FirstPage()); }
  void ShowGemPage() { refreshWithTapType(StorePopup::TapType::GEM); }
  void RollToChest(float to);
  /// The analytics name of the page that shows.
  const std::string& Prefix() const { return contentMecha->IsActiveSelf() ? datanamer : datanamed; }

  std::string datanamer = "rebotstore";
  std::string datanamed = "shop_diamond";
  float _needmove = 0;
  Ref<engine::Tween> _roll;

  Ref<Object> contentMecha, contentGem;
  /// The row of tabs, and the heading that takes its place when they lead nowhere.
  Ref<Object> _tabs, _heading;
  Ref<engine::Button> mechaButton, GemButton;
  /// The pictures of those two tabs: not chosen, and chosen.
  std::array<engine::Sprite, 2> left, right;
  Ref<Object> _container;
  Ref<StoreRow> _rowPrefab;

  Ref<engine::RectTransform> content;
  Ref<engine::Button> adButton, noAdsBtn;
  /// The faces of the two video buttons, and the clocks that replace them.
  Ref<Object> rvgemBtnCon, silverBtnCon;
  Ref<engine::Text> rvGemsText, silverChestText, newPackText;
  Ref<Object> newerPack, superPack;
  /// The same gem pack, with and without the bonus for a first purchase.
  Ref<Object> first50Gem, normal50Gem;
  Ref<Object> GiftTip;
  std::vector<Ref<Object>> tipcontents;
  /// Shown again when the shop closes.
  Ref<Object> levelInfo;
};

/// Writes a product's price and goods on its card. Any label may be left out; that of a good which the product lacks is
/// hidden along with its parent.
class ProductCard : public Component {
 public:
  static void Describe(Schema<ProductCard>& schema);

 private:
  void OnCreate() override;

  int _productId = 0;
  Ref<engine::Text> _price, _gems, _bonusGems, _fireTime, _coinTime, _autoMergeTime, _shells, _noAds;
};

}  // namespace game
