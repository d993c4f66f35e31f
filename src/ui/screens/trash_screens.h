#pragma once

#include "ui/forms/form_completed.h"

namespace engine {
class Image;
}

// The questions that a turret dropped on the bin may raise. It waits for the answer hidden, in its slot.
namespace game {

class MergeTurretInstance3D;

/// Asks before a valuable turret is thrown away.
class FormDeletCheck : public FormBase {
 public:
  static inline Ref<MergeTurretInstance3D> willDelete;

  static void Describe(Schema<FormDeletCheck>& schema);

  void ChooseDelete();
  void ChooseNotDelete();

 private:
  void OnEnable() override;

  Ref<engine::Image> _picture;
  Ref<engine::Text> _level;
};

/// Offers to raise a low turret to near the highest level instead of throwing it away.
class FormDeletAD : public ReportingForm {
 public:
  /// The turret, and its level.
  static inline Ref<MergeTurretInstance3D> DeletOrUpgrade;
  static inline Static<int> tempLevel{1};

  static void Describe(Schema<FormDeletAD>& schema);
  /// Whether dropping a turret of that level brings the offer up now.
  static bool IsDue(int level);
  static void Offer(MergeTurretInstance3D& turret);
  static int getUpgradeLevel();

  FormDeletAD() : ReportingForm("recycle", "删除机会") {}
  void OnNoThxReward() override { Report("_click"); }

 private:
  void OnEnable() override;
  void OnCompleted(int type) override;

  Ref<engine::Image> imgBefore, imgNow;
  Ref<engine::Text> gemsCount, textBefore, textNow;
};

/// Marks the frame of the recycle offer.
class DeletADPopupBox : public Component {};

}  // namespace game
