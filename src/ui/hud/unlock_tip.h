#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Tween;
}  // namespace engine

namespace game {

/// Announces the next zombie, boss or map, and how many stages away it is. It rests as a silhouette at the edge of the
/// screen, and slides out for a moment.
class UnlockTip : public Component {
 public:
  static inline Ref<UnlockTip> instance;

  static void Describe(Schema<UnlockTip>& schema);

  void ChangeByLevel();
  void SlideOut();
  void SlideIn();
  /// Slides it out; once it is out, opens the book of enemies.
  void OnClickTipBtn();
  bool isSlideIn() const { return _isSlideIn; }

  /// The `Common::GuideEntry` that unlocks next.
  int type = 0;

 private:
  void OnCreate() override { instance = this; }
  void OnFirstFrame() override;
  void ShowSilhouette(const std::vector<engine::Sprite>& silhouettes, int sub);
  void ShowTexts(bool shown);
  engine::Tween& Slide(engine::RectTransform& part, int axis, float to);

  Ref<engine::Text> levelLeft;
  Ref<engine::Text> unlockText;
  Ref<engine::Image> shadowShow;
  /// Stands in for the silhouette when a map comes next.
  Ref<Object> mapShow;
  float shadowYUp = 0;
  float shadowYdown = 0;
  Ref<engine::RectTransform> content;
  float contentXIn = 0;
  float contentXOut = 0;
  std::vector<engine::Sprite> bossShadows;
  std::vector<engine::Sprite> normalShadows;
  engine::RoutineHandle co;
  bool _isSlideIn = false;
};

}  // namespace game
