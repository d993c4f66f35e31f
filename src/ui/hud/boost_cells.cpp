/*
 * Runs the boost buttons and the boost clocks of the HUD by asking for their state on each frame.
 * A concrete cell only fills in a Boost record, and BoostCell uses it to answer clicks and to
 * switch its marks. Cells and clocks both draw the time left through ShowClock.
 */
#include "ui/hud/boost_cells.h"

#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"
#include "tools/format/time_format.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

// What FuncInfos holds for a feature until its free use is taken. A click then writes 0, and any
// value but this one leads to the popup.
constexpr int kUnused = -1;
constexpr float kFreeAutoMergeSeconds = 300;

void ShowClock(Object& holder, Ref<engine::Text> label, double secondsLeft) {
  holder.SetActive(secondsLeft > 0);
  if (secondsLeft <= 0) return;
  // The label is a copy of the caller's reference, so one found here is not kept. Without an
  // assigned label the search is repeated on each frame that has time left.
  if (!label) label = holder.GetComponentInChildren<engine::Text>();
  label->SetText(tools::TimeSpanUtil::GetMinutesFormattedTime(secondsLeft));
}

}  // namespace

void BoostCell::Describe(Schema<BoostCell>& schema) {
  schema.Field("free", &BoostCell::free)
      .Field("countdown", &BoostCell::countdown)
      .Field("countdownText", &BoostCell::countdownText)
      .Handler("OnButtonClick", &BoostCell::OnButtonClick);
}

void BoostCell::OnButtonClick() {
  ApplicationManager::GameEvent(_boost.clickEvent, "none");
  if (IsFree()) {
    _boost.grantUnit();
    // Ends the free use: from here on IsFree is false, so the next frame hides the free mark and
    // the next click opens the popup.
    MergeProgress::Instance().FuncInfos.Set(_boost.feature, 0);
  } else {
    FormBase::ShowForm(_boost.form);
  }
}

void BoostCell::OnFrame() {
  free->SetActive(IsFree());
  if (countdown && _boost.secondsLeft) ShowClock(*countdown, countdownText, _boost.secondsLeft());
}

bool BoostCell::IsFree() const { return MergeProgress::Instance().FuncInfos[_boost.feature] == kUnused; }

CoinX2Cell::CoinX2Cell()
    : BoostCell({Common::kCoinX2, "coin2_click", "FormCoinTurbo", [] { CoinTurboManager::instance()->AddUnit(); },
                 Common::CM_CoinX2HoldTime}) {}

FireX2Cell::FireX2Cell()
    : BoostCell({Common::kFireX2, "firerate_click", "FormFireTurbo", [] { FireTurboManager::instance()->AddUnit(); },
                 Common::CM_FireX2HoldTime}) {}

// Adds 300 seconds straight to AutoMergeTime instead of asking a manager for a unit. With no clock
// function, OnFrame leaves the countdown untouched.
AutoMergeCell::AutoMergeCell()
    : BoostCell({Common::kAutoMergeEntry, "skillsynthesis_click", "FormAutoMerge",
                 [] { MergeProgress::Instance().AutoMergeTime += kFreeAutoMergeSeconds; }, nullptr}) {}

void BoostClock::Describe(Schema<BoostClock>& schema) { schema.Field("countDownTime", &BoostClock::countDownTime); }

void BoostClock::OnFrame() { ShowClock(*countDownTime, {}, _secondsLeft()); }

CoinX2Button::CoinX2Button() : BoostClock(Common::CM_CoinX2HoldTime) {}

AttackX2Button::AttackX2Button() : BoostClock(Common::CM_FireX2HoldTime) {}

}  // namespace game
