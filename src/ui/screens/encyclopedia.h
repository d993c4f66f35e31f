#pragma once

#include "engine/canvas/sprite.h"
#include "ui/forms/form_base.h"

namespace engine {
class CanvasGroup;
class Image;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class FormZombie;

/// One entry in the encyclopedia's strip.
class MonsterPreviewCell : public Component {
 public:
  static void Describe(Schema<MonsterPreviewCell>& schema);

  void OnClick();

  int cellid = 0;
  Ref<FormZombie> paraent;
  Ref<engine::Image> icon, lockIcon;
  /// The highlight.
  Ref<Object> choose;
};

/// The encyclopedia of bosses and zombies. Those not met yet are silhouettes.
class FormZombie : public FormBase {
 public:
  enum Tab { kBosses, kZombies };

  static void Describe(Schema<FormZombie>& schema);

  /// Shows a `Tab`, at its newest entry.
  void SetType(int type);
  /// Shows that entry of the tab, or the nearest there is.
  void SetCurrent(int value);

 private:
  using Sprites = std::vector<engine::Sprite>;

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void initPreviewIcon();
  int UnlockedCount() const;
  template <class T>
  const T& ByTab(const T& boss, const T& zombie) const {
    return _type == kBosses ? boss : zombie;
  }

  Ref<engine::Text> curName, curText;
  Ref<engine::Image> curPicture;
  Ref<engine::CanvasGroup> bossButton, normalButton;
  Ref<engine::ScrollView> srollrect;
  Ref<MonsterPreviewCell> previewCell;
  // One per entry: for the strip, for the page, and for the page of a locked entry, tinted with `_shadowTint`.
  Sprites bossIcon, normalIcon, bossImg, normalImg, bossShadow, normalShadow;
  Color _shadowTint;

  int _type = kBosses;
  std::vector<Ref<MonsterPreviewCell>> _cells;
};

}  // namespace game
