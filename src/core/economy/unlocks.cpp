/*
 * Decides what the player's stage has opened: features by stage and wave, and enemies, bosses and
 * maps by the rows of the content guide. The two Unlock functions rewrite shared lists from the
 * current stage, so the lists are only as fresh as the last call.
 */
#include "core/boot/game_main.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/progress/merge_progress.h"

namespace game::Common {
namespace {

std::vector<int> GuideRows(GuideEntry type) { return contentGuide().getrowsbykey("type", std::to_string(type)); }

int OpenLevel(int row) { return contentGuide().getInt(row, "open_level"); }

std::vector<int> OpenGuideRows(GuideEntry type) {
  std::vector<int> rows = GuideRows(type);
  std::erase_if(rows, [stage = CM_LevelNow()](int row) { return OpenLevel(row) > stage; });
  return rows;
}

}  // namespace

bool checkFunctionOpen(int funcid) {
  const CSV& features = CSVData::functionsdata();
  const CloudData& cloud = CloudData::Current();
  const int openLevel =
      funcid == kAirGift && cloud.useAirGift ? cloud.AirGiftForceLevel : features.getInt(funcid, "open_level");
  // The wave counts only on the opening stage itself. With an opening stage of 5 and wave of 10,
  // stage 4 is closed, stage 6 is open at any wave, and stage 5 opens at wave 10.
  if (openLevel != CM_LevelNow()) return openLevel < CM_LevelNow();
  return MergeProgress::Instance().curWave >= features.getInt(funcid, "open_wave");
}

const CSV& contentGuide() {
  static const CSV kTable = CSVData::Load("ContentGuide.csv");
  return kTable;
}

void UnlockEnemyByLevel() {
  CM_UnlockedNormalIndex = OpenGuideRows(kGuideEnemy);
  CM_UnlockedBossIndex = OpenGuideRows(kGuideBoss);
}

void UnlockMapByLevel() {
  // Taken before the lists are cleared. Zero means there was nothing to compare with, as on the
  // first fill, and raises no map tip.
  const size_t openBefore = CM_unlockedMapIndex->size();
  CM_unlockedMapIndex->clear();
  CM_unlockMapLevel->clear();
  for (const int row : GuideRows(kGuideMap)) CM_unlockMapLevel->push_back(OpenLevel(row));
  for (const int row : OpenGuideRows(kGuideMap)) CM_unlockedMapIndex->push_back(contentGuide().getInt(row, "sub"));

  const bool isNews = openBefore != 0 && CM_unlockedMapIndex->size() > openBefore;
  if (!isNews || MergeProgress::Instance().currentMapNub() > MergeProgress::kMapCount) return;
  if (const auto main = GameMain::instance(); main && main->mapTip) main->mapTip->SetActive(true);
}

}  // namespace game::Common
