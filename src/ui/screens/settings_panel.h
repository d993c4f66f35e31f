#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

/// The settings panel: switches for the music, the sounds and vibration. It also applies the saved ones at the start.
class SetUpUIContoll : public Component {
 public:
  static void Describe(Schema<SetUpUIContoll>& schema);

  /// Opens or closes the panel.
  void ClickSetUpButton();
  // Each flips its switch.
  void CloseBackGround();
  void CloseSoundEffect();
  void CloseVibration();
  void SignInUIcontrol();

  /// Silences the game without changing the settings, until `onTimeScaleSoundOn`.
  void onTimeScaleMute() { EnableSources(false, false); }
  void onTimeScaleSoundOn() { SetUpSoundImage(); }

 private:
  /// On, then off.
  using SwitchPictures = std::array<engine::Sprite, 2>;

  void OnFirstFrame() override { SetUpSoundImage(); }
  /// Makes the panel and the sources follow the settings.
  void SetUpSoundImage();
  void EnableSources(bool music, bool sounds);
  void Flip(bool& setting, std::string_view name);

  /// The panel, and what keeps touches from the game behind it.
  Ref<Object> setUpUI, touchUI;
  Ref<engine::Image> bgmBT, soundEffectBT, vibrateBT;
  SwitchPictures bg_Image, soundEffectImage, vibrateImage;
  Ref<engine::AudioSource> bg_Music;
  std::vector<Ref<engine::AudioSource>> soundEffects;
  bool isOpenSetUpUI = false;
};

}  // namespace game
