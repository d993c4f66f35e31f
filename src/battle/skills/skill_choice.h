#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"
#include "ui/forms/form_base.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

inline constexpr int kLastFreeSkillLevel = 5;
/// The first skill of each of the first five turret levels costs nothing.
bool IsSkillChoiceFree(int level);

/// One reel of the skill choice. Reels that start in the same frame land on different skills.
class Rota : public Component {
 public:
  static void Describe(Schema<Rota>& schema);

  void ReRollSkills();

  /// The `Skill::eType` it lands on.
  int selectIndex = 0;

 private:
  void OnEnable() override { ReRollSkills(); }
  Routine Spin();
  void ShowAt(float position);

  /// The strip: the five skills and the first again, 256 units apart.
  Ref<engine::RectTransform> roat;
  std::vector<Ref<engine::Image>> icons;
  Ref<engine::Text> textDescrib;
  /// A line on what the named skill does, by `Skill::eType`.
  Ref<engine::Text> _effectText;
  std::vector<std::string> _effects;
  engine::RoutineHandle _spin;
};

/// The choice between the reels, which gives every turret of one level its skill.
class SkillSelect : public FormBase {
 public:
  static inline Static<int> selectLevel;

  static void Describe(Schema<SkillSelect>& schema);

  void show() { GetObject().SetActive(true); }
  static void hide();
  void select(Ref<Rota> rota);
  void PlayAdsAndReRollSills();
};

/// The buttons of a row of the skill list that open the choice again. The row, their parent, has the level.
class adRestSkill : public Component {
 public:
  static void Describe(Schema<adRestSkill>& schema);

  void ClickGEMButton();
  /// For a video.
  void ClickButton();

 private:
  int RowLevel() const;
};

/// Fills the skill list's rows with the robots reached so far and their skills.
class RVSkill : public Component {
 public:
  static inline Ref<RVSkill> instance;

  static void Describe(Schema<RVSkill>& schema);
  /// The level in the first saved slot there is.
  static std::optional<int> GetTurretCurrent();

  void GetIcon();

  /// The rows, by level.
  std::vector<Ref<Object>> skills;

 private:
  void OnEnable() override { GetIcon(); }
  void OnFirstFrame() override { instance = this; }
  void FillRow(Object& row, int level) const;

  engine::Sprite defaultIcon, AdIcon;
};

}  // namespace game
