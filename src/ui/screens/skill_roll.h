#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace engine {
class Text;
}

namespace game {

class MergeTurret;
class ProgressBar;

/// A studio far from the battlefield, whose camera films one turret for the screens to show.
class UnlockCamera : public tools::QuillSingleton<UnlockCamera> {
 public:
  static void Describe(Schema<UnlockCamera>& schema);

  /// Replaces the turret on show, and returns the copy.
  Ref<MergeTurret> DisplayTurret(int level);
  void Close();

 private:
  void InternalInit() override { GetObject().SetActive(false); }

  Ref<Object> _container;
};

/// Presents a robot, and pauses the game, while the `SkillSelect` beside it offers the skills for its level.
class FormSkillRolling : public Component {
 public:
  static inline Static<int> skilllevel{1};

  static void Describe(Schema<FormSkillRolling>& schema);
  /// A roll that is still on the screen starts over with the new level.
  static void Open(int level);

  /// Leaves without a choice.
  void Close();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The gauges compare the robot with the best template; the figures beside them give damage and shots per second.
  Ref<ProgressBar> _powerBar, _speedBar;
  Ref<engine::Text> _powerFigure, _speedFigure;
  /// The robot's name, and its level.
  Ref<engine::Text> _levelText, _levelNumber;
  /// The reels.
  Ref<Object> rotaAll;
  /// The template brings these in once the reels have stopped.
  Ref<Object> closeTap, rerollBtn;
};

}  // namespace game
