/*
 * Opens each offer by comparing the player's stage with a threshold, mostly one from `CloudData`;
 * offline earnings and sign-in also wait for the first skill step of the tutorial.
 */
#include "core/economy/popup_manager.h"

#include "core/data/cloud_data.h"
#include "core/progress/merge_progress.h"

namespace game::PopupManager {
namespace {

int Stage() { return MergeProgress::Instance().getVirtual60Level(); }

bool HasLearnedSkills() {
  constexpr int kFirstSkillStep = 8;
  return MergeProgress::Instance().getBeginnerCount(kFirstSkillStep) > 0;
}

}  // namespace

// Strictly above: a threshold of 5 opens the shop at stage 6.
bool checkShop() { return Stage() > CloudData::Current().shopOpenTime; }

bool checkHuiShouLevelUp() { return Stage() > CloudData::Current().HuiShouLevelUpOpenTime; }

// Unlike its neighbours, this opens at the threshold itself, so 5 means stage 5.
bool checkMergeLevelUp() { return Stage() >= CloudData::Current().MergeLevelUpOpenTime; }

bool checkOffline() { return Stage() > CloudData::Current().offlineOpenTime && HasLearnedSkills(); }

bool checkSignIn() { return Stage() > CloudData::Current().signInOpenTime && HasLearnedSkills(); }

bool checkGaojiBaoXiangOpenTime() { return Stage() > CloudData::Current().GaojiBaoXiangOpenTime; }

bool checkSkillReset() { return Stage() > CloudData::Current().SkillResetOpenTime; }

bool checkWurenJi() { return Stage() > CloudData::Current().wurenjiOpenTime; }

// Opens within stage 2, once its first wave is over, and stays open from stage 3 on.
bool checkCoinX2Reset() { return Stage() > 2 || (Stage() == 2 && MergeProgress::Instance().waveNow > 1); }

bool checkFireX2Reset() { return Stage() > 1; }

}  // namespace game::PopupManager
