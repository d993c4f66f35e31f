/*
 * Shows what follows a lost fight: either a brief banner or, when the player has been struggling,
 * a panel that suggests ways to get stronger. OnEnable makes that choice and sets the countdown,
 * and OnFrame closes the form when it runs out. A suggestion button opens its screen or grants a
 * boost, then closes the form too. Both ways end in closefunction, which returns the battlefield
 * to normal.
 */
#include "ui/screens/fail_screen.h"

#include "battle/enemies/enemy_manager.h"
#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "ui/screens/store_popup.h"

namespace game {
namespace {

constexpr float kBannerSeconds = 1.2f;

bool IsSuggestionDue() {
  MergeProgress& progress = MergeProgress::Instance();
  const CloudData& cloud = CloudData::Current();
  // Whole minutes, compared strictly: with a limit of 10, a wait of 10 minutes 59 seconds counts
  // as 10 and is not enough, while 11 minutes is.
  const double minutes = std::trunc((Time::LocalNow() - progress.LastFailTime) / 60);
  return progress.getVirtual60Level() >= cloud.failSuggestLevel &&
         (progress.failCount > cloud.failSuggestCount || minutes > cloud.failSuggestTime);
}

/// The first unit of a boost is a gift; after that its popup sells it.
void OfferBoost(Common::Feature feature, TurboBoost& boost, const std::string& popup) {
  constexpr int kStillFree = -1;
  StoredCounts& uses = MergeProgress::Instance().FuncInfos;
  // A count of -1 marks the gift as not yet taken. Setting it to 0 below makes later requests open
  // the popup.
  if (uses[feature] != kStillFree) return void(FormBase::ShowForm(popup));
  boost.AddUnit();
  uses.Set(feature, 0);
}

}  // namespace

void FailedUI::Describe(Schema<FailedUI>& schema) {
  schema.Base<FormBase>()
      .Field("SuggestionContent", &FailedUI::SuggestionContent)
      .Field("SuggestionContent2", &FailedUI::SuggestionContent2)
      .Field("CloseButton", &FailedUI::CloseButton)
      .Handler("OnButtonClick", &FailedUI::OnButtonClick)
      .Handler("closefunction", &FailedUI::closefunction)
      .Handler("PlayFailMusic", &FailedUI::PlayFailMusic);
}

void FailedUI::OnEnable() {
  // Must be read before LastFailTime is renewed below, or the wait would come out as zero minutes.
  suggest = IsSuggestionDue();
  closetime = suggest ? kPanelSeconds : kBannerSeconds;
  for (const Ref<Object>& part : {SuggestionContent, SuggestionContent2, CloseButton}) part->SetActive(suggest);
  FailAnimator = GetComponent<engine::Animator>();
  FailAnimator->SetEnabled(!suggest);
  if (!suggest) return;
  // Renewed only when the panel shows, so the wait runs from the last suggestion and not from the
  // last loss.
  MergeProgress::Instance().LastFailTime = Time::LocalNow();
  ApplicationManager::GameEvent("game_solution_show", "none");
}

void FailedUI::OnFrame() {
  // Counts real time, so the form closes on schedule whatever the speed of the game clock.
  closetime -= Time::RealDelta();
  if (closetime <= 0) closefunction();
}

void FailedUI::OnDisable() {
  if (suggest) ApplicationManager::GameEvent("game_solution_close", "none");
}

void FailedUI::OnButtonClick(int type) {
  if (!IsEnabled()) return;
  sdk::Haptic();
  // The coin boost is left out of this event, though its button works like the others.
  if (type >= kFireBoost && type <= kShop && type != kCoinBoost) {
    ApplicationManager::GameEvent(fmt::format("game_solution_click_{}", type), "none");
  }
  switch (type) {
    case kFireBoost:
      OfferBoost(Common::kFireX2, *FireTurboManager::instance(), "FormFireTurbo");
      break;
    case kBuilder:
      GameMain::OnOpenBuilderForm();
      break;
    case kCoinBoost:
      OfferBoost(Common::kCoinX2, *CoinTurboManager::instance(), "FormCoinTurbo");
      break;
    case kTasks:
      ShowForm("FormTask");
      break;
    case kSkills:
      GameMain::OnOpenSkillForm();
      break;
    case kShop:
      StorePopup::instance()->openViaNormal(2);
      break;
  }
  // Reached for an unknown `type` as well, so a click on an enabled form closes it in any case.
  closefunction();
}

void FailedUI::closefunction() {
  // The countdown and the buttons can both lead here; a form that is already disabled must not
  // reset the battle again.
  if (!IsEnabled()) return;
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  waves.DismissBossStep2();
  GameMain::instance()->SetFenceState(GameMain::eFenceState::eNormal);
  sdk::Haptic();
  // A lost boss waits for the player to call it again, and the waves stop running into it by themselves.
  if (waves.isInBossFight() && Common::CM_UseBuilder) {
    IntoBossBtn::Offer();
    MergeProgress::Instance().SetIsIntoBossFight(false);
  }
  // OnEnable turned the animator off if the panel was shown, so it is turned back on before
  // closing.
  FailAnimator->SetEnabled(true);
  OnCloseUI();
}

void FailedUI::PlayFailMusic() { SoundPlayer::Play(SoundType::FailMusic); }

}  // namespace game
