/*
 * Keeps the HUD's counters in step with MergeProgress. The displays subscribe to its events and
 * draw the current values once at the start, since events only tell of later changes. New gold is
 * counted towards by a tween, while gems and experience are written at once. Gains of gold and
 * experience also make an icon jump through HitScaler.
 */
#include "ui/hud/currency_display.h"

#include "core/economy/economy_utils.h"
#include "core/economy/reward_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"

namespace game {

using EconomyUtils::BigNumberToString;
using EconomyUtils::WithGroupSeparators;

void HitScaler::Describe(Schema<HitScaler>& schema) {
  schema.Field("customCurve", &HitScaler::customCurve)
      .Field("useCustomCurve", &HitScaler::useCustomCurve)
      .Field("animationTime", &HitScaler::animationTime)
      .Field("hitSize", &HitScaler::hitSize);
}

void HitScaler::Hit(float) {
  engine::StopTweens(GetObject());
  // Sized from the scale stored at loading, not from the current one, so hits in quick succession
  // do not add up.
  GetObject().SetLocalScale(baseScale * hitSize);
  engine::Tween::Start(GetObject(), animationTime, [this](float t) {
    const float settled = useCustomCurve ? customCurve.Evaluate(t) : engine::Eased(engine::Ease::easeOutSine, t);
    // With a hitSize of 1.1, half settled gives 1.05 times the base scale. It is unclamped so that
    // a custom curve may overshoot: a value of 1.2 gives 0.98, a little below the resting size.
    GetObject().SetLocalScale(baseScale * engine::LerpUnclamped(hitSize, 1.0f, settled));
  });
}

void CurrencyDisplay::Describe(Schema<CurrencyDisplay>& schema) {
  schema.Field("_goldText", &CurrencyDisplay::_goldText)
      .Field("_gemsText", &CurrencyDisplay::_gemsText)
      .Field("_coinHitScaler", &CurrencyDisplay::_coinHitScaler)
      .Field("_goldPerSecondText", &CurrencyDisplay::_goldPerSecondText)
      .Field("_gainAnimationTime", &CurrencyDisplay::_gainAnimationTime);
}

void CurrencyDisplay::InternalInit() {
  MergeProgress::GoldChanged.Subscribe(this, &CurrencyDisplay::OnGoldChanged);
  MergeProgress::GemsChanged.Subscribe(this, &CurrencyDisplay::OnGemsChanged);
  // Set directly and not through OnGoldChanged, so the first balance appears without a jump or a
  // count.
  SetCurrentlyDisplayedGoldAmount(MergeProgress::Instance().Gold());
  OnGemsChanged(MergeProgress::Instance().Gems);
  UpdateGoldPerSecond();
}

void CurrencyDisplay::SetCurrentlyDisplayedGoldAmount(float gold) {
  _currentDisplayAmount = gold;
  _goldText->SetText(BigNumberToString(gold));
}

void CurrencyDisplay::UpdateGoldPerSecond() {
  // Without a manager the income reads as 0.
  const Ref<RewardManager> rewards = RewardManager::instance();
  _goldPerSecondText->SetText(BigNumberToString(rewards ? rewards->GetTotalGoldPerSecond() : 0) + " / sec");
}

void CurrencyDisplay::OnGoldChanged(float previousAmount, float newAmount) {
  _coinHitScaler->Hit();
  // The count runs as a tween on the income label's object. Stopping and starting must name the
  // same object, or an older count would go on writing against the new one.
  Object& host = _goldPerSecondText->GetObject();
  engine::StopTweens(host);
  // Starts from the balance before this change, even if an interrupted count had not reached it
  // yet.
  _currentDisplayAmount = previousAmount;
  // Each step closes a growing share of what is left, so the count rushes and then creeps in.
  const auto step = [this, newAmount](float t) {
    // SetCurrentlyDisplayedGoldAmount stores the result, and the next step starts from there. On
    // the way to 200, a shown 120 becomes 160 at a t of 0.5; a t of 1 gives exactly the new
    // balance.
    SetCurrentlyDisplayedGoldAmount(std::lerp(_currentDisplayAmount, newAmount, t));
  };
  // On real time the count keeps its pace when game time is slowed or stopped.
  engine::Tween::Start(host, _gainAnimationTime, step).On(engine::Clock::Real).While(*this);
}

void CurrencyDisplay::OnGemsChanged(int currentGems) { _gemsText->SetText(WithGroupSeparators(currentGems)); }

void ExperienceLevelDisplay::Describe(Schema<ExperienceLevelDisplay>& schema) {
  using Self = ExperienceLevelDisplay;
  schema.Field("_currentLevelText", &Self::_currentLevelText)
      .Field("_starsStatusText", &Self::_starsStatusText)
      .Field("_starHitScaler", &Self::_starHitScaler)
      .Field("progressFill", &Self::progressFill);
}

void ExperienceLevelDisplay::OnFirstFrame() {
  MergeProgress::XPGained.Subscribe(this, &ExperienceLevelDisplay::OnXPChanged);
  MergeProgress::PlayerLevelUp.Subscribe(this, &ExperienceLevelDisplay::OnLevelUp);
  RefreshStatus();
}

void ExperienceLevelDisplay::RefreshStatus() {
  const MergeProgress& progress = MergeProgress::Instance();
  const int required = progress.XPForNextLevel();
  _starsStatusText->SetText(WithGroupSeparators(progress.XP) + " / " + WithGroupSeparators(required));
  // 50 of 200 fills a quarter. The lower bound of 1 avoids a division by zero when no experience
  // is required.
  progressFill->SetFillAmount(float(progress.XP) / float(std::max(required, 1)));
  _currentLevelText->SetText(WithGroupSeparators(progress.Level));
}

// The amount passed in is not needed, because RefreshStatus reads the totals afresh.
void ExperienceLevelDisplay::OnXPChanged(int) {
  RefreshStatus();
  _starHitScaler->Hit();
}

}  // namespace game
