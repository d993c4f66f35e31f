#pragma once

#include "ui/forms/form_completed.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
}  // namespace engine

// How a stage is won, nearly lost and lost in the game without the builder.
namespace game {

/// Pays for a won stage: once, twice for a video, or three times for gems.
class FormLevelComplete : public ReportingForm {
 public:
  static void Describe(Schema<FormLevelComplete>& schema);

  FormLevelComplete() : ReportingForm("passwin", "通关金币奖励") {}
  void PlayPartical();
  void PlayCompleteMusic();

 private:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnCompleted(int type) override;
  void OnGemRewardStart() override {}
  void OnGemRewardEnd(bool) override {}

  Ref<engine::Text> moneyCount, gemsCount;
  /// The confetti.
  Ref<engine::ParticleSystem> caidan;
};

/// Offers, for a few seconds, to fight the lost wave again.
class FormLevelFail : public ReportingForm {
 public:
  /// The restart that follows is a revive.
  static inline Static<bool> isRevive;

  static void Describe(Schema<FormLevelFail>& schema);

  FormLevelFail() : ReportingForm("defeat", "挑战失败") {}

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCompleted(int type) override;
  Routine RunOut();

  Ref<engine::Image> prosesImage, redMask;
  Ref<engine::Button> adBtn, gemBtn;
  Ref<engine::Text> gemCountText;
};

/// The last chance while zombies are at the fence: an offer to shock them all before it breaks.
class FormFence : public ReportingForm {
 public:
  static void Describe(Schema<FormFence>& schema);

  FormFence() : ReportingForm("fence", "复活") {}

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnAdRewardStart(bool result) override;
  void OnCompleted(int type) override;
  Routine RunOut();

  Ref<engine::Text> deathCountDown;
  Ref<engine::Image> prosesImage;
  Ref<Object> guidingHand;
  /// The sparks of the "electric fence".
  std::vector<Ref<engine::ParticleSystem>> dianwang;
  DateTime useTime;
  engine::RoutineHandle _runningOut;
};

}  // namespace game
