/*
 * Draws the sign-in calendar and pays its daily reward. The state is in MergeProgress: the number
 * of claimed days and whether today is signed. A claim raises that number, stamps the time, pays
 * the day now counted as claimed and redraws the cells, in that order. Amounts come from the
 * sign-in table, by day.
 */
#include "ui/screens/sign_in.h"

#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "ui/hud/side_bar.h"

namespace game {
namespace {

constexpr int kLastDay = 7;

// On these days the table holds a multiple of the turret price, not an amount.
bool CountsTurretPrices(int day) { return day == 1 || day == 3 || day == 4; }

// With a turret price of 200, a value of 5 pays 1000 on day 3 but 5 on day 2.
float AmountOf(int day) {
  return CSVData::signrwdsdata().getFloat(day, "value") * (CountsTurretPrices(day) ? Common::TurretBuyPrice() : 1);
}

}  // namespace

void Sign::Describe(Schema<Sign>& schema) {
  schema.Field("getUI", &Sign::getUI)
      .Field("discove", &Sign::discove)
      .Field("todayMark", &Sign::todayMark)
      .Field("CoinsText", &Sign::CoinsText)
      .Field("bonusText", &Sign::bonusText);
}

void FormSignIn::Describe(Schema<FormSignIn>& schema) {
  schema.Base<ReportingForm>()
      .Field("days", &FormSignIn::days)
      .Field("getButton", &FormSignIn::getButton)
      .Field("getButtonByAD", &FormSignIn::getButtonByAD)
      .Field("gotTip", &FormSignIn::gotTip);
}

void FormSignIn::UpdateData() {
  const int claimed = MergeProgress::Instance().signdays();
  const bool open = IsOnOffer();
  for (int day = 1; day <= std::ssize(days); ++day) {
    // Days count from 1 and the cells from 0.
    const Sign& cell = *days[day - 1];
    cell.getUI->SetActive(day <= claimed);
    cell.discove->SetActive(day <= claimed);
    // With two days claimed, cells 1 and 2 are ticked and cell 3 gets the mark, unless today is
    // already signed.
    cell.todayMark->SetActive(open && day == claimed + 1);
    cell.CoinsText->SetText(CountsTurretPrices(day) ? EconomyUtils::BigNumberToString(AmountOf(day))
                                                    : std::to_string(engine::ToInt(AmountOf(day))));
    if (cell.bonusText) cell.bonusText->SetText(CSVData::signrwdsdata().getString(day, "value1"));
  }
  getButton->SetActive(open);
  getButtonByAD->SetActive(open);
  gotTip->SetActive(!open);
}

bool FormSignIn::IsOnOffer() const { return !MergeProgress::Instance().Signed(); }

void FormSignIn::OnCompleted(int /*type*/) {
  // Both buttons vanish after a claim, but a completion that still arrives must not pay twice.
  if (!IsOnOffer()) return;
  MergeProgress& progress = MergeProgress::Instance();
  // Must precede GetReward, which reads this number to find the day to pay.
  progress.SetSigndays(progress.signdays() + 1);
  progress.signInTime = Time::LocalNow();
  GetReward();
  if (SildeBarManager::Instance) SildeBarManager::Instance->UpdateData();
  UpdateData();
  SoundPlayer::Play(SoundType::Purchase);
  sdk::Haptic(sdk::HapticKind::MediumImpact);
}

void FormSignIn::GetReward() {
  const int day = MergeProgress::Instance().signdays();
  const float extra = CSVData::signrwdsdata().getFloat(day, "value1");
  Common::AddCurrency(CSVData::signrwdsdata().getInt(day, "type"), AmountOf(day), true, extra);
  // The last day makes a second payment, in coins, from the column that bonusText shows.
  if (day == kLastDay) Common::AddCurrency(Common::kCoins, extra, true);
  Common::MessageTip("GOT SIGNUP REWARDS!", true, false);
}

// Unlike the other popups, it names its place before the start.
void FormSignIn::OnAdRewardStart(bool result) {
  Report("_rv_click");
  if (!result) return;
  Common::PushRVData(Common::kVideoShown, kPlace);
  Report("_rv_start");
}

}  // namespace game
