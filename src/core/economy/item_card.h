#pragma once

#include "core/economy/material.h"
#include "tools/prelude.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

/// The card of one upgrade material, on the builder screen or out of a loot box. Any of its elements may be left out.
class CItem : public Component {
 public:
  static void Describe(Schema<CItem>& schema);

  /// Shows `count` of that material.
  void Init(int id, int count);
  int itemid() const { return _itemid; }
  void SetItemid(int id) { Init(id, _itemcount); }
  static int getMaterialItemCount() { return 1; }
  /// Where the player stands with it now.
  Material State() const { return Material(_itemid); }

  /// Redraws the card.
  void AnalysisItem();
  void OnLevelUp();

 private:
  void OnFirstFrame() override { AnalysisItem(); }
  void ShowProgress(const Material& material);
  std::string UpgradeText(const Material& material) const;

  int _itemid = 0;
  int _itemcount = 1;

  Ref<engine::Text> itemName, itemDesc, levelupDesc, itemCount, itemLevel;
  Ref<engine::Image> itemIcon;
  /// The group that shows the way to the next level, with its bar, its "2/3" and the cost.
  Ref<Object> progress;
  Ref<engine::Image> progressBar;
  Ref<engine::Text> progressRate, needCount;
  /// Shows on the builder's and the pads' cards when the upgrade can be paid for.
  Ref<Object> progressTip;
  Ref<engine::Button> levelupButton;
};

}  // namespace game
