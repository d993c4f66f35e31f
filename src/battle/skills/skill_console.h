#pragma once

#include "tools/prelude.h"

namespace game {

class MergeTurret;
struct Skill;

/// Charges a turret's skill, and casts it when the charged turret is dragged forward.
class SkillConsle : public Component {
 public:
  static Ref<Object> GetLayer(std::string_view name);

  /// A turret that was just built starts charged.
  void init(const Skill& skill, MergeTurret& iTurret);
  void playSkill();
  void startAnimation() { playSkill(); }
  /// Drops the turret onto `originPos`.
  void backAnimation();

  /// The charge it needs and the charge it has, in seconds.
  float fCdTime = 1;
  float cashTime = 0;
  bool skillready = false;
  /// A cast is running, and charging waits.
  bool isPlayingSkillAnimation = false;
  /// The turret's shots carry the skill.
  bool PlayingSkill = false;
  Vec3 originPos{0};

 private:
  void OnFrame() override;
  void EndCast();

  Ref<MergeTurret> turret;
};

}  // namespace game
