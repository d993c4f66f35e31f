/*
 * Runs a prize wheel whose result is drawn before it starts to turn, so the animation only shows
 * what is already decided. OnCompleted takes a paid offer and calls startDraw, which stores the
 * prize as text, saves and starts a tween; TurnTo follows the tween and Land pays at its end. The
 * stored text and _prize stand for the same debt, and HandOverOwed compares them to tell a spin in
 * progress from one that was cut short. SpinCell opens the form from outside.
 */
#include "ui/screens/spin_wheel.h"

#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/data/content_data.h"
#include "core/data/csv_data.h"
#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/particles/particle_system.h"
#include "engine/store/key_value_store.h"
#include "engine/tweens/tween.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "tools/numbers/weighted_chance.h"
#include "tools/storage/player_pref_field.h"

namespace game {
namespace {

constexpr float kFullTurn = 360;
// 360 / 8 gives 45 degrees, so sector 3 comes to rest at 135.
constexpr float kSectorDegrees = kFullTurn / FormSpin::kSectors;

Static<bool> forgottenOnWipe;

// Sectors count from 0 and the table's rows from 1, so sector 0 reads row 1. The text stays
// unparsed because it is also what the store keeps for an owed prize.
std::string PrizeTextOf(int sector) { return CSVData::spindata().getString(sector + 1, "value"); }
Common::slipdata PrizeOf(int sector) { return {PrizeTextOf(sector), '|'}; }
float WeightOf(int sector) { return CSVData::spindata().getFloat(sector + 1, "weight"); }

tools::WeightedChanceGenerator<int> SectorChances() {
  tools::WeightedChanceGenerator<int> chances;
  for (int sector = 0; sector < FormSpin::kSectors; ++sector) {
    // A sector without weight is never drawn, though updateData still labels it. With no weights
    // at all the generator stays empty, and IsOnOffer refuses the spin.
    if (const float weight = WeightOf(sector); weight > 0) chances.AddChance({weight, sector});
  }
  return chances;
}

// Compares the whole text, so an owed prize stops being payable once the table rewords it or takes
// its weight away.
bool CanWin(const std::string& prize) {
  for (int sector = 0; sector < FormSpin::kSectors; ++sector) {
    if (WeightOf(sector) > 0 && PrizeTextOf(sector) == prize) return true;
  }
  return false;
}

int Whole(const Common::slipdata& prize, int field) { return engine::ToInt(prize.Number(field)); }

/// Only an amount of coins may be given in turret prices.
float AmountOf(const Common::slipdata& prize) {
  // Field 0 is the kind and field 1 the amount. For coins, 500 stays 500, while -3 is handed to
  // getDynamicPrice with its sign. The labels, the payment and the message all go through here, so
  // they read the amount alike.
  const bool inPrices = Whole(prize, 0) == Common::kCoins && prize.Number(1) < 0;
  return inPrices ? Common::getDynamicPrice(Whole(prize, 1)) : prize.Number(1);
}

void Pay(const Common::slipdata& prize, bool flies) {
  Common::AddCurrency(Whole(prize, 0), AmountOf(prize), flies, prize.Number(2), prize.Number(3));
}

}  // namespace

void FormSpin::Describe(Schema<FormSpin>& schema) {
  using Self = FormSpin;
  schema.Base<GemOffer>()
      .Field("spinbase", &Self::spinbase)
      .Field("closebtn", &Self::closebtn)
      .Field("rvbtn", &Self::rvbtn)
      .Field("gemsbtn", &Self::gemsbtn)
      .Field("tipCount", &Self::tipCount)
      .Field("sIcons", &Self::sIcons)
      .Field("sTexts", &Self::sTexts)
      .Field("_pointer", &Self::_pointer)
      .Field("_winEffect", &Self::_winEffect)
      .Handler("close", &Self::close);
}

void FormSpin::OnEnable() {
  autoclose = false;
  SetDrawing(false);
  updateData();
  GemOffer::OnEnable();
}

void FormSpin::SetDrawing(bool drawing) {
  _drawing = drawing;
  closebtn->SetActive(!drawing);
  gemsbtn->SetActive(!drawing);
  rvbtn->SetActive(!drawing && MergeProgress::Instance().spintimes > 0);
}

void FormSpin::updateData() {
  for (int sector = 0; sector < kSectors; ++sector) {
    const Common::slipdata prize = PrizeOf(sector);
    engine::Text& label = *sTexts[sector];
    switch (Whole(prize, 0)) {
      case Common::kCoins:
        label.SetText("x" + EconomyUtils::BigNumberToString(AmountOf(prize)));
        break;
      case Common::kGems:
        label.SetText(fmt::format("x{}", Whole(prize, 1)));
        break;
      case Common::kTurrets: {
        const int level = Common::GiftLevel(Whole(prize, 1));
        label.SetText(fmt::format("LV.{}", level));
        const RobotData* robot = ContentDataManager::instance()->GetRobotDataOfLevel(level);
        if (robot) sIcons[sector]->SetSprite(robot->Thumbnail);
        break;
      }
      case Common::kLootBoxes:
        label.SetText(fmt::format("X{}", Whole(prize, 1)));
        break;
      case Common::kBoostTime:
        label.SetText(fmt::format("+{}", Whole(prize, 2)));
        break;
      default:
        break;
    }
  }
  tipCount->SetText(fmt::format("({}/3)", MergeProgress::Instance().spintimes));
  // The state does not change here; the call shows or hides the video button again after spintimes
  // may have moved.
  SetDrawing(_drawing);
}

bool FormSpin::IsOnOffer() const { return !_drawing && SectorChances().CountChances() > 0; }

void FormSpin::OnCompleted(int type) {
  // The offer is tested before a video is deducted, so a completion that arrives while the wheel
  // turns costs none. The deduction precedes startDraw so that the save in there includes it.
  if (IsEarned(type) && IsOnOffer()) {
    if (type == kWatchedVideo) --MergeProgress::Instance().spintimes;
    startDraw();
  }
  updateData();
}

void FormSpin::startDraw() {
  constexpr float kTurns = 16;
  constexpr float kSeconds = 3.6f;
  if (!IsOnOffer()) return;
  // The store has a single key for owed prizes, so an old debt must be settled before the new
  // prize overwrites it. This also has to precede setting _prize, since HandOverOwed leaves the
  // key alone once the wheel holds a prize.
  HandOverOwed();
  SetDrawing(true);
  const int sector = SectorChances().GenerateWeightedResult();
  _prize = PrizeTextOf(sector);
  // Saved with the gems or the video that paid for it.
  engine::Prefs().SetString(kOwedPrizeKey, *_prize);
  MergeProgress::Save();
  // Sector 3 ends at 3 * 45 + 16 * 360 = 5895 degrees, which is 16 full turns and then 135.
  const float end = static_cast<float>(sector) * kSectorDegrees + kTurns * kFullTurn;
  // After that spin _angle is 5895 and drops back to 135, the same position. Without this the next
  // tween would start near its own end and the wheel would hardly turn.
  _angle = std::fmod(_angle, kFullTurn);
  engine::TweenValue(*spinbase, _angle, end, kSeconds, [this](float degrees) { TurnTo(degrees); })
      .With(engine::Ease::easeInOutQuad)
      .On(engine::Clock::Real)
      .Then([this] { Land(); });
}

void FormSpin::TurnTo(float degrees) {
  constexpr float kFlickDegrees = -24;
  constexpr float kFlickSeconds = 0.12f;
  // Rounding puts the pegs midway between sector centres: going from 22 to 23 degrees moves the
  // quotient from 0.49 to 0.51, so the peg at 22.5 has passed.
  const bool passedPeg = std::round(degrees / kSectorDegrees) != std::round(_angle / kSectorDegrees);
  _angle = degrees;
  spinbase->SetLocalEuler({0, 0, degrees});
  sdk::Haptic();
  // Pegs that pass during a flick are skipped. On average the wheel covers 5760 degrees in 3.6
  // seconds, or a sector in about 0.03, much less than the 0.12 a flick takes.
  if (!passedPeg || engine::IsTweening(*_pointer)) return;
  SoundPlayer::Play(SoundType::Click);
  _pointer->SetLocalEuler({0, 0, kFlickDegrees});
  engine::TweenLocalEuler(*_pointer, Vec3(0), kFlickSeconds).On(engine::Clock::Real);
}

void FormSpin::Land() {
  SetDrawing(false);
  _winEffect->Play();
  SoundPlayer::Play(SoundType::Purchase);
  // Emptying _prize and deleting the key before paying leaves no record from which the same spin
  // could be paid again.
  if (const auto prize = std::exchange(_prize, {})) {
    engine::Prefs().DeleteKey(kOwedPrizeKey);
    GiveReward({*prize, '|'});
  }
  updateData();
}

void FormSpin::GiveReward(const Common::slipdata& rwd) {
  Pay(rwd, true);
  // The other kinds announce themselves.
  if (Whole(rwd, 0) == Common::kCoins) {
    Common::MessageTip(fmt::format("GOT {} COINS!", EconomyUtils::BigNumberToString(AmountOf(rwd))), true, false);
  } else if (Whole(rwd, 0) == Common::kGems) {
    Common::MessageTip(fmt::format("GOT {} GEMS!", Whole(rwd, 1)), true, false);
  }
}

void FormSpin::HandOverOwed() {
  const Ref<Object> wheel = FindForm("FormDraw");
  // While the open wheel holds a prize, the key belongs to its current spin, and Land will pay it.
  if (wheel && wheel->GetComponent<FormSpin>()->_prize) return;
  if (!engine::Prefs().HasKey(kOwedPrizeKey)) return;
  // A value of another kind than text reads as empty, and the store has kept it.
  const std::string prize = engine::Prefs().GetString(kOwedPrizeKey);
  if (!CanWin(prize)) {
    if (!prize.empty()) {
      const auto copy = engine::Prefs().KeepCopy(kOwedPrizeKey);
      const std::string kept = copy ? fmt::format("; it is kept {}", engine::Prefs().DescribeCopy(*copy)) : "";
      engine::LogWarning("A spin cut short owes \"{}\", which is no prize of the wheel, and pays nothing{}",
                         tools::JsonUtil::LogExcerpt(prize), kept);
    }
    return engine::Prefs().DeleteKey(kOwedPrizeKey);
  }
  engine::Prefs().DeleteKey(kOwedPrizeKey);
  engine::LogInfo("A spin cut short pays its prize {}", prize);
  GiveReward({prize, '|'});
}

Routine FormSpin::PayOwedPrize() {
  // On game time, which stands still until the loading is over.
  constexpr float kAfterLoading = 0.5f;
  // The flag keeps a repeated call from subscribing twice. Subscribing before the wait means that
  // a wipe during it also cancels the debt.
  if (!std::exchange(*forgottenOnWipe, true)) {
    MergeProgress::Wiped.Subscribe(nullptr, [] { engine::Prefs().DeleteKey(kOwedPrizeKey); });
  }
  co_await engine::Seconds(kAfterLoading);
  // If a spin began during the wait, startDraw has already settled the old debt, and the new one
  // is left to Land.
  HandOverOwed();
}

void FormSpin::close() {
  // The tween calls back into this form, and Land has yet to pay.
  if (_drawing) return;
  OnCloseUI();
  Common::InterstitialAdChance(Common::kWheelClosed);
}

void SpinCell::Describe(Schema<SpinCell>& schema) {
  schema.Field("free", &SpinCell::free).Handler("OnButtonClick", &SpinCell::OnButtonClick);
}

void SpinCell::OnButtonClick() {
  ApplicationManager::GameEvent("luckydraw_click", "none");
  FormBase::ShowForm("FormDraw");
}

void SpinCell::OnFrame() { free->SetActive(MergeProgress::Instance().spintimes > 0); }

}  // namespace game
