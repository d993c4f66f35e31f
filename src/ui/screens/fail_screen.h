#pragma once

#include "ui/forms/form_base.h"

namespace game {

/// Follows a defeat: a short banner or, now and then, a panel of ways to get stronger. Play restarts as it closes.
class FailedUI : public FormBase {
 public:
  enum Solution { kFireBoost, kBuilder, kCoinBoost, kTasks, kSkills, kShop };

  static void Describe(Schema<FailedUI>& schema);

  /// Follows a `Solution`, then closes.
  void OnButtonClick(int type);
  void closefunction();
  void PlayFailMusic();

 private:
  static constexpr float kPanelSeconds = 8;

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  /// Plays the banner, and the fade at the end.
  Ref<engine::Animator> FailAnimator;
  Ref<Object> SuggestionContent, SuggestionContent2, CloseButton;
  /// Real seconds until it closes by itself.
  float closetime = kPanelSeconds;
  /// This opening shows the panel.
  bool suggest = false;
};

}  // namespace game
