/*
 * Keeps the settings panel, its switch pictures and the audio sources in step with the saved
 * settings. A switch changes its setting first and then calls SetUpSoundImage, which reads
 * everything back and applies it. Music and sounds live in MergeProgress, vibration in the haptics
 * SDK, and the panel itself holds just whether it is open.
 */
#include "ui/screens/settings_panel.h"

#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

void Confirm(std::string_view name, bool on) {
  Common::MessageTip(fmt::format("{} {}", name, on ? "ON" : "OFF"), on, false);
}

}  // namespace

void SetUpUIContoll::Describe(Schema<SetUpUIContoll>& schema) {
  using Self = SetUpUIContoll;
  schema.Field("setUpUI", &Self::setUpUI)
      .Field("touchUI", &Self::touchUI)
      .Field("bgmBT", &Self::bgmBT)
      .Field("soundEffectBT", &Self::soundEffectBT)
      .Field("vibrateBT", &Self::vibrateBT)
      .Field("bg_Image", &Self::bg_Image)
      .Field("soundEffectImage", &Self::soundEffectImage)
      .Field("vibrateImage", &Self::vibrateImage)
      .Field("bg_Music", &Self::bg_Music)
      .Field("soundEffects", &Self::soundEffects)
      .Field("isOpenSetUpUI", &Self::isOpenSetUpUI);
  schema.Handler("ClickSetUpButton", &Self::ClickSetUpButton)
      .Handler("CloseBackGround", &Self::CloseBackGround)
      .Handler("CloseSoundEffect", &Self::CloseSoundEffect)
      .Handler("CloseVibration", &Self::CloseVibration)
      .Handler("SignInUIcontrol", &Self::SignInUIcontrol)
      .Handler("onTimeScaleMute", &Self::onTimeScaleMute)
      .Handler("onTimeScaleSoundOn", &Self::onTimeScaleSoundOn);
}

void SetUpUIContoll::ClickSetUpButton() {
  isOpenSetUpUI = !isOpenSetUpUI;
  SetUpSoundImage();
}

void SetUpUIContoll::CloseBackGround() { Flip(MergeProgress::Instance().bg_Music, "BGM"); }

void SetUpUIContoll::CloseSoundEffect() { Flip(MergeProgress::Instance().soundEffect, "SOUND"); }

void SetUpUIContoll::CloseVibration() {
  // The flip precedes the pulse and the message, so both come with the new setting in place.
  sdk::SetHapticsEnabled(!sdk::HapticsEnabled());
  sdk::Haptic();
  SetUpSoundImage();
  Confirm("Vibration", sdk::HapticsEnabled());
}

void SetUpUIContoll::SignInUIcontrol() { FormBase::ShowForm("SignIn"); }

// `setting` refers to the field inside MergeProgress, so the flip is written there directly. It
// must come before SetUpSoundImage, which reads that field again.
void SetUpUIContoll::Flip(bool& setting, std::string_view name) {
  setting = !setting;
  SetUpSoundImage();
  if (setting) SoundPlayer::Play(SoundType::Click);
  Confirm(name, setting);
}

void SetUpUIContoll::SetUpSoundImage() {
  const MergeProgress& progress = MergeProgress::Instance();
  setUpUI->SetActive(isOpenSetUpUI);
  touchUI->SetActive(isOpenSetUpUI);
  // Sources are set from the settings on each call, which is also how a mute ends.
  EnableSources(progress.bg_Music, progress.soundEffect);
  // The bool serves as an index: music on gives !true = 0, the "on" picture, and music off gives
  // 1.
  bgmBT->SetSprite(bg_Image[!progress.bg_Music]);
  soundEffectBT->SetSprite(soundEffectImage[!progress.soundEffect]);
  vibrateBT->SetSprite(vibrateImage[!sdk::HapticsEnabled()]);
}

void SetUpUIContoll::EnableSources(bool music, bool sounds) {
  bg_Music->SetEnabled(music);
  for (const Ref<engine::AudioSource>& source : soundEffects) source->SetEnabled(sounds);
}

}  // namespace game
