#pragma once

#include "engine/canvas/sprite.h"
#include "ui/forms/form_base.h"

namespace engine {
class ClipPlayer;
class Image;
class Text;
}  // namespace engine

namespace game {

/// The clip that a banner's player plays as it shows: its animations must have it.
inline constexpr std::string_view kBannerClip = "NewComplete";

/// News that crosses the battlefield, beneath any open screen, and goes by itself.
class PassingBanner : public FormBase {
 protected:
  void Pass();
};

/// Names the stage or the wave that is about to begin.
class FormTipWave : public PassingBanner {
 public:
  static void Describe(Schema<FormTipWave>& schema);

 private:
  void OnEnable() override;

  Ref<engine::ClipPlayer> anim;
  Ref<engine::Text> waveCount;
};

/// Warns of the boss.
class FormTipBoss : public PassingBanner {
  void OnEnable() override;
};

/// Presents the boss, or else the zombie, that this stage adds.
class FormUnlockNew : public FormBase {
 public:
  static void Describe(Schema<FormUnlockNew>& schema);

 private:
  void OnEnable() override;
  /// False unless the newest of those rows of the content guide opens at this stage.
  bool Present(const std::vector<int>& rows, const std::vector<engine::Sprite>& images, int firstRow, const char* tip);

  std::vector<engine::Sprite> bossimages, normalimages;
  Ref<engine::Image> image;
  Ref<engine::Text> name, textTip, _description;
};

/// These two only mark their objects.
class FormMain : public FormBase {};
class FormWave : public Component {};

}  // namespace game
