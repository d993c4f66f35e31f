#pragma once

#include "core/framework/singleton_manager.h"
#include "tools/prelude.h"

namespace game {

class FormShop;
class FormTowerSkill;

/// The battlefield's main controller: it applies the unlocks at the start, watches the fence, shows queued toasts and
/// greets a returning player.
class GameMain : public Component {
 public:
  enum class eFenceState { eNormal, eTouch, eBroken, eWin };

  static void Describe(Schema<GameMain>& schema);
  /// Empty in a scene without one.
  static Ref<GameMain> instance();

  eFenceState fenceState() const { return _fenceState; }
  /// The "Fence" form is open for as long as the state is `eTouch`.
  void SetFenceState(eFenceState state);
  /// An enemy has reached the fence; in the next frame it breaks or, without the builder, is touched.
  void FenceTrigger() { _fenceTrigger = true; }

  /// True when that is the current tutorial step, which is then done.
  static bool CheckGuide(int guideid);
  /// Shows the builder's badge while some upgrade can be paid for.
  void refreshBuilder();

  /// Empty unless the shop is on screen.
  static Ref<FormShop> formShop();
  static void OnOpenBuilderForm();
  static void OnOpenSkillForm();
  /// The skill list, while it is on the screen.
  static Ref<FormTowerSkill> formSkill();
  static void showOfflineForm();
  static void showSignInForm();
  /// After a long absence, offers the offline earnings a moment later.
  void checkOffline();

  /// The badges on the builder's and the map's buttons.
  Ref<Object> toolsTip;
  Ref<Object> mapTip;
  /// The object of the gauge that shows while a charged turret is dragged forward.
  Ref<Object> skillTip;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void WatchFence();
  void ShowQueuedTips();

  eFenceState _fenceState = eFenceState::eNormal;
  bool _fenceTrigger = false;
  /// Real seconds until the next toast may show.
  float timeinbtw = 0;
};

/// Marks the object that holds the game's managers.
class GameManager : public SingletonManager<GameManager> {};

}  // namespace game
