#pragma once

#include "ui/forms/form_base.h"

namespace engine {
class ClipPlayer;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RVSkill;

/// The list of all turret levels with their skills, where each level reached can be rolled again.
class FormTowerSkill : public FormBase {
 public:
  static void Describe(Schema<FormTowerSkill>& schema);

  /// Redraws the rows, and scrolls to the highest level reached.
  void GetIcon();

 private:
  void OnEnable() override;
  void OnDisable() override;

  /// The rows' parent, two to a line.
  Ref<engine::RectTransform> Panel1;
  Ref<Object> skillcell;
  /// Draws each row's robot, skill and buttons.
  Ref<RVSkill> _rows;
  /// Where the list stands for the first line, and how far it moves for each further one.
  float _firstLineY = 0, _linePitch = 0;
};

/// The banner that announces a charged skill.
class TipSkill : public FormBase {
 public:
  static void Describe(Schema<TipSkill>& schema);

 private:
  void OnFirstFrame() override;

  Ref<engine::ClipPlayer> anim;
  Ref<engine::Text> text;
};

}  // namespace game
