/*
 * Fills in the announcements for a wave, a boss and newly added enemies as their forms are
 * enabled. The wave and boss banners play their sound and then hand over to Pass, which puts them
 * behind their siblings and closes them after a fixed time. The unlock form has no such timer
 * here; it looks for a boss that opens at this level and falls back to a zombie.
 */
#include "ui/screens/banners.h"

#include "battle/enemies/enemy_manager.h"
#include "core/data/common.h"
#include "core/data/csv.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "services/audio/sound_player.h"

namespace game {

void PassingBanner::Pass() {
  constexpr float kSeconds = 2.5f;
  GetObject().SetSiblingIndex(0);
  CallAfter(kSeconds, [this] { OnCloseUI(); });
}

void FormTipWave::Describe(Schema<FormTipWave>& schema) {
  schema.Base<FormBase>()
      .Field("anim", &FormTipWave::anim)
      .Names([](const FormTipWave& self, const engine::Value& anim) {
        // The clip is checked only when a player is assigned, since the field may be empty.
        if (self.anim) engine::ClipPlayer::ExpectClip(*self.anim, kBannerClip, anim);
      })
      .Field("waveCount", &FormTipWave::waveCount);
}

void FormTipWave::OnEnable() {
  constexpr std::array _wavesText = {"THE FIRST WAVE", "THE SECOND WAVE", "THE THIRD WAVE", "THE FOURTH WAVE",
                                     "THE FIFTH WAVE"};
  SoundPlayer::Play(SoundType::waveStart, SoundChannel::Jijia);
  anim->Play(kBannerClip);
  // The wave's number goes up only after the banner.
  const int wavesDone = MergeEnemyManager::instance()->waveNow();
  if (wavesDone > 0) {
    // The count of finished waves is also the index of the coming one: 1 finished gives THE SECOND
    // WAVE. Counts past the end of the list repeat its last text.
    waveCount->SetText(_wavesText[std::min<size_t>(wavesDone, _wavesText.size() - 1)]);
  } else {
    // No wave finished means the stage is just starting, so its level is named and its start time
    // recorded.
    waveCount->SetText(fmt::format("LEVEL  {}", Common::CM_LevelNow()));
    Common::CM_startTime = Time::LocalNow();
    Common::ShowInstertitial();
  }
  Pass();
}

void FormTipBoss::OnEnable() {
  SoundPlayer::Play(SoundType::Boss_chuxian, SoundChannel::Boss);
  Pass();
}

void FormUnlockNew::Describe(Schema<FormUnlockNew>& schema) {
  using Self = FormUnlockNew;
  schema.Base<FormBase>()
      .Field("bossimages", &Self::bossimages)
      .Field("normalimages", &Self::normalimages)
      .Field("image", &Self::image)
      .Field("name", &Self::name)
      .Field("textTip", &Self::textTip)
      .Field("_description", &Self::_description);
}

void FormUnlockNew::OnEnable() {
  constexpr int kFirstZombieRow = 1;
  constexpr int kFirstBossRow = 11;
  // A boss takes precedence: when one is presented, the zombie is not looked up. If neither opens
  // at this level, the form keeps the contents it had.
  if (Present(*Common::CM_UnlockedBossIndex, bossimages, kFirstBossRow, "UNLOCK NEW BOSS !")) return;
  Present(*Common::CM_UnlockedNormalIndex, normalimages, kFirstZombieRow, "UNLOCK NEW ENEMY !");
}

bool FormUnlockNew::Present(const std::vector<int>& rows, const std::vector<engine::Sprite>& images, int firstRow,
                            const char* tip) {
  const CSV& guide = Common::contentGuide();
  // The empty check must come first, because back() needs an element.
  if (rows.empty() || guide.getInt(rows.back(), "open_level") != Common::CM_LevelNow()) return false;
  // Guide rows and sprites run in the same order, so boss row 13 less first row 11 gives sprite 2.
  // A list that is too short makes at() throw.
  image->SetSprite(images.at(rows.back() - firstRow));
  textTip->SetText(tip);
  name->SetText(guide.getString(rows.back(), "name"));
  _description->SetText(guide.getString(rows.back(), "desc"));
  return true;
}

}  // namespace game
