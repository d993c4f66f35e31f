/*
 * Runs the popups that sell boosts: doubled coins, doubled fire and automatic merging. Each frame
 * they redraw the time left and offer their buttons only while there is room for another unit.
 * When an offer completes, IsEarned decides whether the unit is granted. The two doubling popups
 * share their logic and differ in the boost and counters they supply through Boost, SecondsLeft
 * and Units.
 */
#include "ui/screens/boost_popups.h"

#include "core/data/common.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "sdk/haptics.h"
#include "tools/format/time_format.h"
#include "ui/forms/clock_text.h"

namespace game {
namespace {

constexpr float kAutoMergeUnit = 300;
constexpr float kMostAutoMerge = 6000;

}  // namespace

void TurboPopup::Describe(Schema<TurboPopup>& schema) {
  using Self = TurboPopup;
  schema.Base<GemOffer>()
      .Field("_timeLeftText", &Self::_timeLeftText)
      .Field("_unitsDisplayTransform", &Self::_unitsDisplayTransform)
      .Field("_onColor", &Self::_onColor)
      .Field("_offColor", &Self::_offColor)
      .Field("_gemButton", &Self::_gemButton)
      .Field("_rvButton", &Self::_rvButton);
}

void TurboPopup::OnFrame() {
  // The time text is optional; the buttons and the marker row must be set.
  if (_timeLeftText) _timeLeftText->SetText(tools::TimeSpanUtil::GetMinutesFormattedTime(SecondsLeft()));
  _gemButton->SetInteractable(IsOnOffer());
  _rvButton->SetInteractable(IsOnOffer());
  const int units = Units();
  // With 2 units and 4 markers, markers 0 and 1 take the on colour and the rest the off colour.
  // The number of children is also the limit in IsOnOffer, so adding a marker to the row raises
  // how many units can be bought.
  for (int i = 0; i < _unitsDisplayTransform->ChildCount(); ++i) {
    _unitsDisplayTransform->Child(i).GetComponent<engine::Image>()->SetColor(i < units ? _onColor : _offColor);
  }
}

void TurboPopup::OnCompleted(int type) {
  if (IsEarned(type)) Boost().AddUnit();
  sdk::Haptic();
}

TurboBoost& FormCoinTurbo::Boost() const { return *CoinTurboManager::instance(); }
double FormCoinTurbo::SecondsLeft() const { return Common::CM_CoinX2HoldTime(); }
int FormCoinTurbo::Units() const { return Common::CM_CoinX2Unit(); }

TurboBoost& FormFireTurboPopup::Boost() const { return *FireTurboManager::instance(); }
double FormFireTurboPopup::SecondsLeft() const { return Common::CM_FireX2HoldTime(); }
int FormFireTurboPopup::Units() const { return Common::CM_FireX2Unit(); }

void FormAutoMerge::Describe(Schema<FormAutoMerge>& schema) {
  schema.Base<GemOffer>()
      .Field("countDownText", &FormAutoMerge::countDownText)
      .Field("RVBTN", &FormAutoMerge::RVBTN)
      .Field("GEMBTN", &FormAutoMerge::GEMBTN)
      .Field("_fullTip", &FormAutoMerge::_fullTip);
}

void FormAutoMerge::OnFrame() {
  // Time that has run below zero is shown as zero.
  countDownText->SetText(ClockText(std::max(0, engine::ToInt(MergeProgress::Instance().AutoMergeTime))));
  RVBTN->SetActive(IsOnOffer());
  GEMBTN->SetActive(IsOnOffer());
  _fullTip->SetActive(!IsOnOffer());
}

bool FormAutoMerge::IsOnOffer() const {
  // The comparison is strict: with 5699 seconds left another 300 is on offer, with 5700 it is not.
  return MergeProgress::Instance().AutoMergeTime + kAutoMergeUnit < kMostAutoMerge;
}

void FormAutoMerge::OnCompleted(int type) {
  sdk::Haptic(sdk::HapticKind::MediumImpact);
  if (!IsEarned(type)) return;
  // A reference, so the assignment below changes the stored progress itself.
  float& seconds = MergeProgress::Instance().AutoMergeTime;
  // Caps the total even if the time left has changed since the offer was made.
  seconds = std::min(seconds + kAutoMergeUnit, kMostAutoMerge);
  Common::MessageTip("GOT AUTO MERGE TIME!", true, false);
}

}  // namespace game
