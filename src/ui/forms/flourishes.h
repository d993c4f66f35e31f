#pragma once

#include "engine/canvas/sprite.h"
#include "ui/forms/form_base.h"

namespace engine {
class Image;
}

// Small touches that templates add to buttons and boxes.
namespace game {

/// Sweeps its object, a streak of light, from its place to the mirrored one.
class UIGlosser : public Component {
 public:
  static void Describe(Schema<UIGlosser>& schema);

  void Gloss();

 private:
  void OnFirstFrame() override { baseX = GetObject().LocalPosition().x; }

  float baseX = 0;
};

/// Hides `go` some game time after an animation triggers it.
class delayHide : public mAnimEventTrigger {
 public:
  static void Describe(Schema<delayHide>& schema);

  void trigger() override { StartRoutine(HideLater()); }

 private:
  Routine HideLater();

  Ref<Object> go;
  float delay = 0;
};

/// Shows a box shut each time it is enabled, and open on `ChangeImage`.
class BoxAnime : public Component {
 public:
  static void Describe(Schema<BoxAnime>& schema);

  void ChangeImage();

 private:
  void OnEnable() override;

  std::array<engine::Sprite, 2> boxImage;
  Ref<engine::Image> box;
};

/// Replays the shine of a video button for ever, and swells the button under the pointer.
class LightSlider : public Component {
 public:
  static void Describe(Schema<LightSlider>& schema);

  void PlayLightSlider();
  void MouseCover();
  void MouseDiscover() { GetObject().SetLocalScale(1); }

 private:
  void OnFrame() override { PlayLightSlider(); }
};

/// Replays the shine of a main button for ever.
class LightSlideAnimation : public Component {
 public:
  void SetPlay();

 private:
  void OnFrame() override { SetPlay(); }
};

}  // namespace game
