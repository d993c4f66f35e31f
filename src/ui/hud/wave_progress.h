#pragma once

#include "ui/forms/looping_tweens.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// The bar of the stage's progress, of which each wave owns a fifth.
class WaveProses : public Component {
 public:
  static inline Ref<WaveProses> Instance;

  static void Describe(Schema<WaveProses>& schema);
  /// How full the bar is when `remaining` of that wave's `planned` enemies are still to come.
  static float FillFor(int wave, int planned, int remaining);

  /// Bounces the bar to where the wave manager stands.
  void UpdataProses();

  Ref<engine::Image> prosesImage;

 private:
  void OnFirstFrame() override;
};

/// The stage and wave numbers.
class WaveInfoShow : public Component {
 public:
  static inline Ref<WaveInfoShow> Instance;

  static void Describe(Schema<WaveInfoShow>& schema);

  void setNowWaveInfo(int level, int wave);

 private:
  void OnCreate() override { Instance = this; }
  void OnFrame() override;

  Ref<engine::Text> nowText;
  Ref<engine::Text> wave_5;
  int wave_total = 5;
  int cashWaveLevel = 0;
  int cashWave = 0;
};

/// Pulses its object during the boss wave.
class bossWarning : public SwingTween {
 public:
  bool warning() const { return _warning; }
  void SetWarning(bool warning);

 private:
  void OnFirstFrame() override { GetObject().SetLocalScale(from); }
  void OnFrame() override;

  bool _warning = false;
};

}  // namespace game
