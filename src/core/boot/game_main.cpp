/*
 * Runs the battlefield's frame-by-frame upkeep and its greeting of a returning player. The first
 * frame applies unlocks and records the day; after that each frame settles the fence, serves the
 * developer keys and shows at most one queued tip. FenceTrigger() only raises a flag, which
 * WatchFence() consumes in the next frame and turns into a state through SetFenceState(). Coming
 * back from a pause records the day again and may lead to the offline offer.
 */
#include "core/boot/game_main.h"

#include "battle/enemies/enemy_manager.h"
#include "core/boot/application_manager.h"
#include "core/boot/developer_keys.h"
#include "core/data/balancing.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/economy/material.h"
#include "core/economy/offline_manager.h"
#include "core/progress/merge_progress.h"
#include "ui/forms/form_base.h"
#include "ui/screens/shop_form.h"
#include "ui/screens/skill_list.h"

namespace game {
namespace {

constexpr float kOfflineFormDelay = 3;
constexpr float kSecondsBetweenTips = 1;

Ref<GameMain> found;

}  // namespace

void GameMain::Describe(Schema<GameMain>& schema) {
  schema.Field("toolsTip", &GameMain::toolsTip)
      .Field("mapTip", &GameMain::mapTip)
      .Field("skillTip", &GameMain::skillTip);
  schema.Handler("OnOpenBuilderForm", &GameMain::OnOpenBuilderForm)
      .Handler("OnOpenSkillForm", &GameMain::OnOpenSkillForm)
      .Handler("showOfflineForm", &GameMain::showOfflineForm)
      .Handler("showSignInForm", &GameMain::showSignInForm);
}

// The search is repeated on each call until it finds something; from then on the kept reference
// answers.
Ref<GameMain> GameMain::instance() {
  if (!found) found = engine::FindComponent<GameMain>();
  return found;
}

void GameMain::OnFirstFrame() {
  if (skillTip) skillTip->SetActive(false);
  if (mapTip) mapTip->SetActive(false);
  engine::LogInfo("{}", BalancingDump());
  Common::UnlockEnemyByLevel();
  Common::UnlockMapByLevel();
  refreshBuilder();

  MergeProgress& progress = MergeProgress::Instance();
  // The flag is cleared here, so the first login time is written once for a save.
  if (progress.isnew == 1) {
    progress.isnew = 0;
    progress.FirstLoginTime = Time::LocalNow();
  }
  // A player who closes the game every night never resumes it on a new day; a new player's first day is a day too,
  // whose gifts the next start that day must not hand out again.
  progress.SetDbTime(Time::LocalNow());
}

void GameMain::OnFrame() {
  WatchFence();
  ServeDeveloperKeys();
  ShowQueuedTips();
}

void GameMain::OnPause(bool paused) {
  if (paused) return;
  MergeProgress::Instance().SetDbTime(Time::LocalNow());
  checkOffline();
}

// Reading the flag also clears it, so a touch lasts only while enemies keep reporting it. Without
// the builder, a trigger in one frame gives `eTouch`; if the next frame brings none, the state
// falls back to `eNormal` and the form closes. With the builder, the fence breaks at once and the
// wave is failed.
void GameMain::WatchFence() {
  if (std::exchange(_fenceTrigger, false)) {
    if (!Common::CM_UseBuilder) return SetFenceState(eFenceState::eTouch);
    SetFenceState(eFenceState::eBroken);
    if (const auto waves = MergeEnemyManager::instance()) waves->NormalFail();
  } else if (_fenceState == eFenceState::eTouch) {
    SetFenceState(eFenceState::eNormal);
  }
}

void GameMain::SetFenceState(eFenceState state) {
  const eFenceState previous = std::exchange(_fenceState, state);
  // Repeated touches keep the state at `eTouch` and end here, so the form is not opened anew in
  // each frame.
  if (previous == state) return;
  engine::LogWarning("2_fenceState{}", engine::EnumName(state));
  if (state == eFenceState::eTouch) {
    FormBase::ShowForm("Fence");
    engine::LogWarning("ShowFormFence");
  } else if (previous == eFenceState::eTouch) {
    // A touch of this frame is settled with the rest, and must not open the form again.
    _fenceTrigger = false;
    FormBase::CloseForm("Fence");
    engine::LogWarning("CloseFormFence");
  }
}

// The first tip of an empty queue shows at once, and those behind it follow about a second apart.
// With three waiting, they appear at roughly 0, 1 and 2 seconds. The wait counts real time, so it
// also runs down while the game is stopped.
void GameMain::ShowQueuedTips() {
  std::vector<std::string>& tips = *Common::getTips;
  if (tips.empty()) {
    timeinbtw = 0;
  } else if (timeinbtw > 0) {
    timeinbtw -= Time::RealDelta();
  } else {
    const std::string tip = std::move(tips.front());
    tips.erase(tips.begin());
    timeinbtw = kSecondsBetweenTips;
    Common::MessageTip(tip, true, false);
  }
}

// A step can be passed only once: at step 3, CheckGuide(3) moves the save to 4 and returns true,
// and a second CheckGuide(3) returns false.
bool GameMain::CheckGuide(int guideid) {
  MergeProgress& progress = MergeProgress::Instance();
  if (guideid != progress.GuideStat()) return false;
  progress.SetGuideStat(guideid + 1);
  return true;
}

void GameMain::refreshBuilder() {
  bool canUpgrade = false;
  // Item ids run from 1 up to and including the count. Once one can be upgraded, the rest are no
  // longer looked at.
  for (int id = 1; id <= CSVData::itemdata().count(); ++id) canUpgrade = canUpgrade || Material(id).canLevelup;
  if (toolsTip) toolsTip->SetActive(canUpgrade);
}

Ref<FormShop> GameMain::formShop() { return engine::FindComponent<FormShop>(); }

void GameMain::OnOpenBuilderForm() { FormBase::ShowForm("FormBuilder"); }

void GameMain::OnOpenSkillForm() { FormBase::ShowForm("FormTowerSkills"); }

Ref<FormTowerSkill> GameMain::formSkill() { return engine::FindComponent<FormTowerSkill>(); }

void GameMain::showOfflineForm() {
  ApplicationManager::GameEvent("offline_show", "none");
  OfflineManager::ShowOffer();
}

void GameMain::showSignInForm() {
  ApplicationManager::GameEvent("signIn_show", "none");
  FormBase::ShowForm("SignIn");
}

// The absence is tested twice, now and again when the delay is over.
void GameMain::checkOffline() {
  if (!OfflineManager::WasAwayLongEnough()) return;
  CallAfter(kOfflineFormDelay, [] {
    // The offline manager may have made the offer in the meantime.
    if (OfflineManager::WasAwayLongEnough()) showOfflineForm();
  });
}

}  // namespace game
