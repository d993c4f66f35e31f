/*
 * Shows how far the stage has come: a bar, the level and wave numbers, and a pulse for the boss
 * wave. The numbers and the pulse poll the current wave once a frame and act when it differs from
 * what they last saw, while the bar moves when UpdataProses is called.
 */
#include "ui/hud/wave_progress.h"

#include "battle/enemies/enemy_manager.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

namespace game {
namespace {

constexpr int kBossWave = MergeEnemyManager::kBossWave;
constexpr float kLeastFill = 0.01f;
constexpr float kBounceSeconds = 0.3f;

}  // namespace

void WaveProses::Describe(Schema<WaveProses>& schema) { schema.Field("prosesImage", &WaveProses::prosesImage); }

float WaveProses::FillFor(int wave, int planned, int remaining) {
  // The boss wave announces more enemies than were planned, which must not set the bar back.
  const float done = planned > 0 ? engine::Clamp01(float(planned - remaining) / float(planned)) : 0;
  return std::max(kLeastFill, (float(wave - 1) + done) / kBossWave);
}

void WaveProses::UpdataProses() {
  const int wave = MergeProgress::Instance().waveNow;
  // The table is indexed by wave number, so it needs an entry for 0 as well as for the boss wave.
  const int planned = Common::CM_zombies->at(std::clamp(wave, 0, kBossWave));
  const float fill = FillFor(wave, planned, MergeEnemyManager::instance()->currentWaveAmount());
  const auto show = [this](float amount) { prosesImage->SetFillAmount(amount); };
  engine::TweenValue(GetObject(), prosesImage->FillAmount(), fill, kBounceSeconds, show)
      .With(engine::Ease::easeOutBounce)
      .On(engine::Clock::Real);
}

void WaveProses::OnFirstFrame() {
  // Set here and not on creation, so `Instance` is empty until the first frame.
  Instance = this;
  prosesImage->SetFillAmount(kLeastFill);
}

void WaveInfoShow::Describe(Schema<WaveInfoShow>& schema) {
  schema.Field("nowText", &WaveInfoShow::nowText)
      .Field("wave_5", &WaveInfoShow::wave_5)
      .Field("wave_total", &WaveInfoShow::wave_total);
}

void WaveInfoShow::setNowWaveInfo(int level, int wave) {
  wave_5->SetText(fmt::format("{}/{}", std::max(wave, 1), wave_total));
  nowText->SetText(std::to_string(std::max(level, 1)));
}

void WaveInfoShow::OnFrame() {
  const int level = Common::CM_LevelNow();
  const int wave = MergeProgress::Instance().waveNow;
  // The raw values are compared, not the shown ones: wave 0 and wave 1 both read as 1, yet the
  // change still rewrites the text.
  if (level == cashWaveLevel && wave == cashWave) return;
  cashWaveLevel = level;
  cashWave = wave;
  setNowWaveInfo(level, wave);
}

void bossWarning::SetWarning(bool warning) {
  _warning = warning;
  // Stopping the old swing and restoring the scale first keeps swings from piling up and leaves
  // the object at its resting size when the warning ends.
  engine::StopTweens(GetObject());
  GetObject().SetLocalScale(from);
  if (warning) Swing(&Object::SetLocalScale);
}

void bossWarning::OnFrame() {
  const bool bossWave = MergeProgress::Instance().waveNow == kBossWave;
  // Acting on the change alone lets the swing run on; a call in each frame would restart it. It
  // also overrides a warning set from elsewhere that disagrees with the wave.
  if (bossWave != _warning) SetWarning(bossWave);
}

}  // namespace game
