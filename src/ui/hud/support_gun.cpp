/*
 * Runs the support gun's button through three states: cooling down, ready and firing. A click
 * fires the gun or, while it cools down, opens a form; `OnFrame` then counts the firing time down
 * and the charge up. The time of the last shot lives in `MergeProgress`, so the charge does not
 * depend on how long this component has existed.
 */
#include "ui/hud/support_gun.h"

#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

constexpr int kCannonGuideStep = 1;
constexpr Color kBusy{0.5f, 0.5f, 0.5f};

}  // namespace

void UISupportGun::Describe(Schema<UISupportGun>& schema) {
  using Self = UISupportGun;
  schema.Field("content", &Self::content)
      .Field("shootNode", &Self::shootNode)
      .Field("readyEffect", &Self::readyEffect)
      .Field("imageCoolDown", &Self::imageCoolDown)
      .Field("textCoolDown", &Self::textCoolDown)
      .Field("imageFireCountDown", &Self::imageFireCountDown)
      .Field("textFireCountDown", &Self::textFireCountDown)
      .Handler("OnFire", &Self::OnFire);
}

void UISupportGun::SetStat(State state) {
  _stat = state;
  const bool firing = state == State::Firing;
  content->SetColor(firing ? kBusy : engine::kWhite);
  shootNode->SetActive(firing);
  readyEffect->SetActive(state == State::Ready);
  // The cooldown display also stays on while the gun is ready, and then shows a full charge.
  imageCoolDown->GetObject().SetActive(!firing);
  textCoolDown->GetObject().SetActive(!firing);
  imageFireCountDown->GetObject().SetActive(firing);
  textFireCountDown->GetObject().SetActive(firing);
}

void UISupportGun::OnFire() {
  ApplicationManager::GameEvent("rocket_click", "none");
  // The guide step fires the gun in whatever state it is, even before it is charged.
  if (GameMain::CheckGuide(kCannonGuideStep) || _stat == State::Ready) return SupportFire();
  if (_stat == State::Firing) return;
  ApplicationManager::GameEvent("rocket_CD_click", "none");
  FormBase::ShowForm("FormZhupao");
}

void UISupportGun::SupportFire() {
  SetStat(State::Firing);
  timeFire = Common::SUPPORTGUN_FIRETIME;
  // The cooldown is measured from the start of the shot, so it already runs while the gun fires.
  MergeProgress::Instance().zhupaoShejiShiJianLast = Time::LocalNow();
}

void UISupportGun::OnFirstFrame() {
  Instance = this;
  // If enough time has passed since the last shot, the next `Charge` turns this into `Ready`.
  SetStat(State::CoolingDown);
}

void UISupportGun::OnFrame() {
  // Comes before the charge check, so a gun that stops firing updates its cooldown display in the
  // same frame.
  if (_stat == State::Firing) CountFireDown();
  if (_stat == State::CoolingDown) Charge();
}

void UISupportGun::CountFireDown() {
  timeFire -= Time::Delta();
  // Leaves before the display is touched, so the fill never gets a negative share.
  if (timeFire < 0) return SetStat(State::CoolingDown);
  imageFireCountDown->SetFillAmount(timeFire / Common::SUPPORTGUN_FIRETIME);
  textFireCountDown->SetText(std::to_string(std::lround(timeFire)));
}

void UISupportGun::Charge() {
  const double sinceShot = Time::LocalNow() - MergeProgress::Instance().zhupaoShejiShiJianLast;
  const float charge = engine::Clamp01(float(sinceShot / Common::SUPPORTGUN_CD));
  // Goes on after the change to `Ready`, since this is the last call that can bring the display to
  // 100%. Rounding shows 100% from a charge of 0.995, slightly before the gun is ready.
  if (charge >= 1) SetStat(State::Ready);
  imageCoolDown->SetFillAmount(charge);
  textCoolDown->SetText(fmt::format("{}%", std::lround(charge * 100)));
}

}  // namespace game
