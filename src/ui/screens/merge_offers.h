#pragma once

#include "ui/forms/form_completed.h"

namespace engine {
class Image;
}

// Offers of a level beyond what merging gives.
namespace game {

class IMergeTurretInstance;

/// Offers two levels for one merge. It shows together with the `MergeUpgradePopup`, and the first answer ends both.
class FormMergeUpgrade : public ReportingForm {
 public:
  static void Describe(Schema<FormMergeUpgrade>& schema);
  /// Whether merging two turrets of that level brings the offers up now.
  static bool IsDue(int level);
  /// The merge waits in `MergeUpgradePlus` for the answer.
  static void Offer(IMergeTurretInstance& dragged, IMergeTurretInstance& target);

  FormMergeUpgrade() : ReportingForm("upgrade", "合成升级") {}

 private:
  void OnEnable() override;
  void OnCompleted(int type) override;

  Ref<engine::Image> img1, img2;
  Ref<engine::Text> level1, level2, name1, name2, gemsCount;
  int levelto = 0;
};

/// Offers, for a video, to take a merge to near the highest level.
class MergeUpgradePopup : public Component {
 public:
  static constexpr int LAYER = 0;

  static void Describe(Schema<MergeUpgradePopup>& schema);
  /// Made on first use.
  static MergeUpgradePopup& Instance();

  void show(int turrrentLevel, Ref<IMergeTurretInstance> otherobject, Ref<IMergeTurretInstance> thisobjectt);
  void hide() { GetObject().SetActive(false); }
  void CheckADUpgradePlus();
  void RegularUpdate() { Settle(_turrrentLevel + 1); }
  void UpgradePlus();

 private:
  int TargetLevel() const;
  void Settle(int level);

  static inline Ref<MergeUpgradePopup> _instance;

  Ref<engine::Image> img1, img2;
  Ref<engine::Text> text1, text2;
  int _turrrentLevel = 0;
};

/// Every two minutes, when nothing on the board can be merged, offers to raise one turret for a video.
class FreeUpdate : public Component {
 public:
  static void Describe(Schema<FreeUpdate>& schema);
  /// No two turrets on the board are alike.
  static bool noSame();
  static void UpdateTurret();

  void ClickButton();
  void CloseUI() { freeUpdateUI->SetActive(false); }

 private:
  void OnFrame() override;

  Ref<Object> freeUpdateUI;
  /// Game seconds since the last offer.
  float freeTime = 0;
};

/// A panel that raises one given turret for a video.
class ExtraUpdata : public Component {
 public:
  static inline Ref<ExtraUpdata> instance;

  static void Describe(Schema<ExtraUpdata>& schema);

  void UpdataAgainUI() { mainUI->SetActive(true); }
  void CloseUI();
  void ClickRVButton();
  void RVComplete();
  void ExtraUp();

  Ref<Object> mainUI;
  Ref<IMergeTurretInstance> turret;
  /// Tells `MeshList::WaitPlayerDecision` to go ahead.
  bool ready = false;

 private:
  void OnFirstFrame() override { instance = this; }
};

}  // namespace game
