#pragma once

#include "core/data/content_data.h"
#include "tools/singletons/quill_singleton.h"
#include "ui/forms/form_base.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// Popups that wait in the scene for a button or an animation to open them. None does at present.
namespace game {

class RewardBar;

/// Celebrates a player level, and grants its gems as it shows.
class LevelUpPopup : public tools::QuillSingleton<LevelUpPopup> {
 public:
  static void Describe(Schema<LevelUpPopup>& schema);

  void Show(int level);
  void GenerateReward(RewardType reward, int quantity);
  void Close();

 private:
  Ref<engine::Text> _levelUpText;
  Ref<Object> _rewardsContainer, _rewardSection;
  Ref<RewardBar> _rewardBarPrefab;
  bool _theresNoRewards = true;
};

/// Frames the studio's robot as a new record.
class MergeRecordPopup : public tools::QuillSingleton<MergeRecordPopup> {
 public:
  static void Describe(Schema<MergeRecordPopup>& schema) { schema.Handler("Close", &MergeRecordPopup::Close); }

  void Close();
};

/// The end of a boss fight: its coins, doubled for a video, or a video for another try.
class BossLevelResultUI : public mAnimEventTrigger {
 public:
  static void Describe(Schema<BossLevelResultUI>& schema);

  void showSuccess();
  void showFaild();
  void hide();
  void hideSuccess();
  bool isShow() const { return SuccessRoot->IsActiveSelf() || FaildRoot->IsActiveSelf(); }
  void SkipSuccessAnime();
  /// Starts the doubling video after that many game seconds.
  void countDownTime(int seconds);

  /// The doubling video. One that is not watched to its end still pays the plain reward.
  void callBack();
  void GetButton();
  void OnReviveBtn();

 private:
  void OnFirstFrame() override;
  void Show(bool success);
  /// Once for each showing.
  void Pay(bool doubled);
  Routine CountDownToVideo(int seconds);

  Ref<Object> OtherRoot, SuccessRoot, FaildRoot;
  Ref<engine::Text> moneyCount, gemsCount;
  Ref<engine::Button> getButton, RVButton, AdReviveBtn;
  Ref<engine::Text> TimeCountDown, CountDownText, FailCountDown;
  Ref<engine::Image> bg, bg_money;
  engine::Sprite bg_sprite_success, bg_sprite_faild, bg_sprite_money_faild, _moneySpriteOnSuccess;

  /// The coins on the label, until they are paid.
  std::optional<float> _owed;
  engine::RoutineHandle _videoCountdown;
};

}  // namespace game
