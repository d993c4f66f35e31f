#pragma once

#include "battle/skills/skill.h"
#include "tools/prelude.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class MergeTurret;
class MergeTurretBase;

// The two badges at a turret's feet. They follow its pad, and end with the turret.
Object& CreateSkillBadge(MergeTurret& turret, MergeTurretBase& pad);
Object& CreateLevelBadge(MergeTurret& turret, MergeTurretBase& pad);

/// Keeps a part of a badge up to date for as long as its turret exists.
class TurretBadgeView : public Component {
 public:
  Ref<MergeTurret> turret;

 private:
  void OnFrame() final;
  virtual void Refresh() = 0;
};

/// The ring that empties as the skill charges. A full charge enables the highlight on the same object.
class SkillCdRefresh : public TurretBadgeView {
 public:
  Ref<engine::Image> image;

 private:
  void Refresh() override;
};

/// The skill's icon, with its backdrop "bg" beside it.
class SkillImageRefresh : public TurretBadgeView {
 public:
  Ref<engine::Image> image;

 private:
  void Refresh() override;
};

class SkillLevelTextRefresh : public TurretBadgeView {
 public:
  Ref<engine::Text> text;

 private:
  void Refresh() override;
};

/// Switches an enemy's shield off again four seconds after it came up.
class SkillShield : public Component {
  void OnEnable() override { StartRoutine(Expire()); }
  Routine Expire();
};

/// The HUD's way to the skill list, with a dot while one of the first five levels still has a free choice.
class ShowSkillReset : public Component {
 public:
  static void Describe(Schema<ShowSkillReset>& schema);
  static bool HasVoidSKillSlotFrom1TO5();

  static void onClick();

 private:
  void OnFrame() override;

  Ref<Object> adTip;
  float timeparsed = 0;
};

/// Ties a switch of the tuning screen to one kind of skill.
class SkillSettingUI : public Component {
 public:
  static void Describe(Schema<SkillSettingUI>& schema);

  Ref<engine::Toggle> isBuffUI;
  Skill::eType type{};
};

/// Marks the skill list's panel.
class TowerSkillUI : public Component {
 public:
  static inline Ref<TowerSkillUI> instance;

 private:
  void OnCreate() override { instance = this; }
};

}  // namespace game
