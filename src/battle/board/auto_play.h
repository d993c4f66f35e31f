#pragma once

#include "tools/prelude.h"

namespace engine {
class Text;
}

namespace game {

class MergeTurretButtonUi;

/// The auto-merge button: while the player has auto-merge time, the best pair on the board merges twice a second.
class UIAutoPlay : public Component {
 public:
  static void Describe(Schema<UIAutoPlay>& schema);

  void OnClick();
  /// The slots of the highest level that occurs at least twice among the turrets free to merge.
  static std::vector<Ref<MergeTurretButtonUi>> getMergeListWithoutLevelLimit();
  void AutoMerge();
  // These two run by themselves only without the builder.
  static void AutoBuyTurret();
  static void AutoOpenChest();

 private:
  void OnFrame() override;

  Ref<Object> CountDown;
  Ref<engine::Text> CountDownText;
  float mergeInterval = 0.5f, buyInterval = 0.5f, chestInterval = 1;
  float mergeTime = 0, buyTime = 0, chestTime = 0;
};

}  // namespace game
