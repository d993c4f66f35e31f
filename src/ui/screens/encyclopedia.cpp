/*
 * Shows an encyclopedia with a tab for bosses and a tab for zombies. Choosing a tab rebuilds the
 * strip of cells and selects the newest unlocked entry; clicking a cell sends its index back to
 * SetCurrent, which fills the page. ByTab picks between paired boss and zombie values by `_type`,
 * so nearly everything here depends on that being set first. Closing the form slides the unlock
 * tip out again.
 */
#include "ui/screens/encyclopedia.h"

#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/data/csv.h"
#include "engine/assets/templates.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "services/audio/sound_player.h"
#include "ui/hud/unlock_tip.h"

namespace game {

void MonsterPreviewCell::Describe(Schema<MonsterPreviewCell>& schema) {
  using Self = MonsterPreviewCell;
  schema.Field("icon", &Self::icon).Field("lockIcon", &Self::lockIcon).Field("choose", &Self::choose);
  schema.Handler("OnClick", &Self::OnClick);
}

void MonsterPreviewCell::OnClick() { paraent->SetCurrent(cellid); }

void FormZombie::Describe(Schema<FormZombie>& schema) {
  using Self = FormZombie;
  schema.Base<FormBase>()
      .Field("curName", &Self::curName)
      .Field("curText", &Self::curText)
      .Field("curPicture", &Self::curPicture)
      .Field("bossButton", &Self::bossButton)
      .Field("normalButton", &Self::normalButton)
      .Field("srollrect", &Self::srollrect)
      .Field("previewCell", &Self::previewCell)
      .Field("bossIcon", &Self::bossIcon)
      .Field("normalIcon", &Self::normalIcon)
      .Field("bossImg", &Self::bossImg)
      .Field("normalImg", &Self::normalImg)
      .Field("bossShadow", &Self::bossShadow)
      .Field("normalShadow", &Self::normalShadow)
      .Field("_shadowTint", &Self::_shadowTint)
      .Handler("SetType", &Self::SetType);
}

void FormZombie::OnEnable() { ApplicationManager::GameEvent("monster_introduce_show", "none"); }

void FormZombie::OnFirstFrame() {
  // Opens on the kind that the tip announces; a coming map leads to the boss tab.
  SetType(UnlockTip::instance->type == Common::kGuideEnemy ? kZombies : kBosses);
  SoundPlayer::Play(SoundType::UnlockRobot);
}

void FormZombie::OnDisable() {
  // The tip may already be gone when this form is disabled, so it is checked here.
  if (UnlockTip::instance) UnlockTip::instance->SlideOut();
  ApplicationManager::GameEvent("monster_introduce_close", "none");
}

int FormZombie::UnlockedCount() const {
  // Entries are taken to unlock in strip order: a count of 3 means that indexes 0 to 2 are met and
  // the rest locked.
  return static_cast<int>(ByTab(*Common::CM_UnlockedBossIndex, *Common::CM_UnlockedNormalIndex).size());
}

void FormZombie::SetType(int type) {
  constexpr float kOtherTabAlpha = 0.5f;
  // Comes before the ByTab calls below, which would otherwise still pick the old tab.
  _type = type;
  ByTab(bossButton, normalButton)->SetAlpha(1);
  ByTab(normalButton, bossButton)->SetAlpha(kOtherTabAlpha);
  initPreviewIcon();

  // With nothing unlocked this selects index 0; with 7 unlocked and 5 cells, index 4. The tab
  // needs at least one icon, since the clamp requires its upper bound to be no less than 1.
  const int newest = std::clamp(UnlockedCount(), 1, static_cast<int>(_cells.size())) - 1;
  SetCurrent(newest);
  // The cells were created just now, so they must be laid out before the strip can scroll to one.
  srollrect->Content()->GetComponent<engine::Layout>()->Arrange();
  srollrect->ScrollTo(_cells[newest]->GetObject());
}

void FormZombie::initPreviewIcon() {
  // The exchange leaves `_cells` empty before the new cells are added, so their ids, taken from
  // its size, start again at 0.
  for (const Ref<MonsterPreviewCell>& cell : std::exchange(_cells, {})) {
    // Inactive, it takes no room in the strip for the rest of the frame.
    cell->GetObject().SetActive(false);
    cell->GetObject().Destroy();
  }
  for (const engine::Sprite& icon : ByTab(bossIcon, normalIcon)) {
    MonsterPreviewCell& cell = engine::Instantiate(*previewCell, srollrect->Content()->GetObject());
    cell.paraent = this;
    cell.cellid = static_cast<int>(_cells.size());
    cell.icon->SetSprite(icon);
    cell.icon->GetObject().SetActive(cell.cellid < UnlockedCount());
    cell.lockIcon->GetObject().SetActive(cell.cellid >= UnlockedCount());
    _cells.emplace_back(cell);
  }
}

void FormZombie::SetCurrent(int value) {
  constexpr int kFirstBossRow = 11, kFirstZombieRow = 1;
  const int index = std::clamp(value, 0, static_cast<int>(_cells.size()) - 1);
  // The guide holds both kinds in one table: index 2 is row 13 for a boss and row 3 for a zombie.
  const int row = index + ByTab(kFirstBossRow, kFirstZombieRow);
  const bool met = index < UnlockedCount();
  curName->SetText(met ? Common::contentGuide().getString(row, "name") : "???");
  curText->SetText(met ? Common::contentGuide().getString(row, "desc") : "LEVEL UP TO UNLOCK");
  // Met and locked entries use separate sprite lists, each of which needs a sprite for this index,
  // or at() throws.
  curPicture->SetSprite((met ? ByTab(bossImg, normalImg) : ByTab(bossShadow, normalShadow)).at(index));
  curPicture->SetColor(met ? engine::kWhite : _shadowTint);
  for (const Ref<MonsterPreviewCell>& cell : _cells) cell->choose->SetActive(cell->cellid == index);
}

}  // namespace game
