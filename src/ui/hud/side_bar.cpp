/*
 * Fills a side bar with cells and runs each cell's countdown, click and entrance. The manager
 * works out which of three entries are due and adds or deletes their cells; cells of other types
 * come and go only through `AddCells`, `DeleteCells` or their own countdown. A cell with a fly
 * origin goes through the `Flight` states in order: it blinks at the origin, flies to its place,
 * blinks there and is done. Blinks end through a callback, the flight through `OnFrame`.
 */
#include "ui/hud/side_bar.h"

#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/store/key_value_store.h"
#include "ui/forms/appearance.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

using eType = SildeBarManager::eType;
using engine::RectTransform;

struct Entry {
  const char* title;
  const char* form;
};

/// By type; the later types keep what their template says.
constexpr Entry kEntries[] = {{"SignIn", "SignIn"},
                              {"FireRate X2", "FormFireTurbo"},
                              {"CoinGet X2", "FormCoinTurbo"},
                              {"COIN GIFT", "FormGoldRewardFive"}};

constexpr float kCellPitch = 190;
constexpr float kBlinkingSeconds = 2;
constexpr int kBlinks = 3;
constexpr float kBlinkOnSeconds = 0.2f;

}  // namespace

void SildeBarManager::Describe(Schema<SildeBarManager>& schema) {
  schema.Field("iconSprite", &SildeBarManager::iconSprite).Field("cell", &SildeBarManager::cell);
}

void SildeBarManager::OnFirstFrame() {
  Instance = this;
  UpdateData();
}

void SildeBarManager::UpdateData() {
  showSignIn = !MergeProgress::Instance().Signed() && Common::checkFunctionOpen(Common::kSignIn);
  showFireX2 = Common::checkFunctionOpen(Common::kFireX2);
  showCoinX2 = Common::checkFunctionOpen(Common::kCoinX2);
  UpdateUI();
}

// Leaves a cell that is already there alone, so repeated calls neither restart its countdown nor
// replace its click action.
void SildeBarManager::UpdateUI() {
  const std::pair<eType, bool> entries[] = {
      {eType::eSignIn, showSignIn}, {eType::eFireX2, showFireX2}, {eType::eCoinX2, showCoinX2}};
  for (const auto& [type, shown] : entries) {
    if (!shown) DeleteCells(type);
    if (shown && !FindCell(type)) AddCells(type, kNoCountdown, true, Vec3(0), {});
  }
}

void SildeBarManager::AddCells(eType type, float countDownTime, bool showIcon, const Vec3& flyOrigin,
                               std::function<void()> onClick) {
  DeleteCells(type);
  SildeBarCell& added = engine::Instantiate(*cell, Ref<Object>(GetObject()));
  // Read after the new cell has become a child, so it counts itself and the first cell gets 1.
  added.id = GetObject().ChildCount();
  added.Init(type, countDownTime, showIcon, flyOrigin, std::move(onClick));
}

void SildeBarManager::DeleteCells(eType type) {
  while (const Ref<SildeBarCell> found = FindCell(type)) found->GetObject().Destroy();
}

// Skips doomed children, which stay in the list for a while after `Destroy`. `DeleteCells` relies
// on this: otherwise its loop would find the same cell again and not end.
Ref<SildeBarCell> SildeBarManager::FindCell(eType type) const {
  for (const Ref<Object>& child : GetObject().Children()) {
    const Ref<SildeBarCell> found = child->GetComponent<SildeBarCell>();
    if (found && found->celltype == type && !child->IsDoomed()) return found;
  }
  return {};
}

void SildeBarCell::Describe(Schema<SildeBarCell>& schema) {
  using Self = SildeBarCell;
  schema.Field("content", &Self::content)
      .Field("title", &Self::title)
      .Field("countDown", &Self::countDown)
      .Field("countDownText", &Self::countDownText)
      .Field("freeIcon", &Self::freeIcon)
      .Field("exclamation", &Self::exclamation)
      .Field("formName", &Self::formName)
      .Field("moveSpeed", &Self::moveSpeed)
      .Handler("OnCheckButton", &Self::OnCheckButton)
      .Handler("FinshCountDown", &Self::FinshCountDown);
}

// Needs `id` to be set already, as it lifts the icon by one pitch for each place before its own:
// the third cell starts 2 * 190 = 380 above the origin.
void SildeBarCell::Init(eType type, float countDownTime, bool showIcon, const Vec3& flyOrigin,
                        std::function<void()> onClick) {
  celltype = type;
  secends = countDownTime;
  clickEvent = std::move(onClick);
  countDown->SetActive(countDownTime != SildeBarManager::kNoCountdown);
  // Later types have no row in `kEntries`, so `Dress` must not run for them.
  if (size_t(type) < std::size(kEntries)) Dress(showIcon);
  UpdateUI();

  // Zero stands for no flight, and the state then stays `Idle`.
  if (flyOrigin == Vec3(0)) return;
  // The bar has yet to move the cell down to its place, which takes the icon along.
  content->SetPosition(flyOrigin + Vec3(0, float(id - 1) * kCellPitch, 0));
  SetFlyStat(Flight::BlinkingAtOrigin);
}

// `iconSprite` needs an element for each type dressed here, since `at` throws when the index is
// out of range.
void SildeBarCell::Dress(bool showIcon) {
  const auto index = size_t(celltype);
  content->GetComponent<engine::Image>()->SetSprite(GetComponentInParent<SildeBarManager>()->iconSprite.at(index));
  title->SetText(kEntries[index].title);
  formName = kEntries[index].form;
  exclamation->SetActive(showIcon);
  freeIcon->SetActive(showIcon && celltype != eType::eSignIn);
}

void SildeBarCell::OnCheckButton() {
  if (clickEvent) return clickEvent();
  FormBase::ShowForm(formName);
}

void SildeBarCell::FinshCountDown(eType type) {
  // Raises the count in memory first and stores the result, so both hold the same number.
  if (type == eType::eCoinGift) engine::Prefs().SetInt("GoldGiftChance", ++*Common::rewardChance);
}

void SildeBarCell::UpdateUI() {
  // The text only changes while the countdown is shown; 9 seconds read as 00:09.
  if (countDown->IsActiveSelf()) countDownText->SetText(fmt::format("00:{:02}", engine::ToInt(secends)));
}

void SildeBarCell::SetFlyStat(Flight flight) {
  _flyStat = flight;
  doFlyEvent();
}

void SildeBarCell::OnFrame() {
  // Tested first, because -1 would otherwise count as a countdown that has run out.
  if (secends != SildeBarManager::kNoCountdown) {
    secends -= Time::Delta();
    if (secends <= 0) return GetObject().Destroy();
  }
  if (_flyStat == Flight::Flying) {
    RectTransform& icon = RectTransform::Of(*content);
    // The place of rest is anchored position 0. At the default speed of 600, a frame of 0.02
    // seconds brings the icon 12 units closer.
    icon.SetAnchoredPosition(
        engine::MoveTowards({icon.AnchoredPosition(), 0}, Vec3(0), Time::Delta() * float(moveSpeed)));
    if (glm::length(icon.AnchoredPosition()) < 1) SetFlyStat(Flight::BlinkingAtRest);
  }
  UpdateUI();
}

// Only the two blinking states start something here; `Flying` is carried on by `OnFrame`.
void SildeBarCell::doFlyEvent() {
  if (_flyStat == Flight::BlinkingAtOrigin || _flyStat == Flight::BlinkingAtRest) BtnSpark();
}

// Stepping by one relies on the order of `Flight`: `BlinkingAtOrigin` leads to `Flying`, and
// `BlinkingAtRest` to `Done`. A state put between them would change the sequence.
void SildeBarCell::BtnSpark() {
  Blink(GetObject(), content, kBlinkingSeconds, kBlinks, kBlinkOnSeconds,
        [this] { SetFlyStat(Flight(int(_flyStat) + 1)); });
}

}  // namespace game
