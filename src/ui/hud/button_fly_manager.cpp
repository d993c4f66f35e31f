/*
 * Brings a button in with a growing and blinking entrance, and later moves it to its place and
 * counts down its free use. AppearAtMiddleButtom starts the first chain, BtnScaleUp and then
 * ButtonSpark. FlyToPosition is the entry to the second: it waits, glides, blinks again and starts
 * the countdown, whose end calls CompliteDifferentAction. Blinking also watches the flags in
 * MergeProgress, through JudgeSpark.
 */
#include "ui/hud/button_fly_manager.h"

#include "core/framework/timer.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "ui/forms/clock_text.h"

namespace game {
namespace {

using engine::Lerp;
using Quorin::Timer;

constexpr const char* kFreeMark = "freeIcon";
constexpr const char* kCountdown = "UseCountDown";
constexpr float kGrowSeconds = 1;
constexpr float kBlinkSeconds = 3;
constexpr float kBlinksPerSecond = 1.5f;
constexpr float kWaitBeforeGlide = 5;
constexpr float kGlideSeconds = 4;
constexpr float kFreeSeconds = 60;

}  // namespace

void ButtonFlyManager::Describe(Schema<ButtonFlyManager>& schema) {
  using Self = ButtonFlyManager;
  schema.Field("StartingPosition", &Self::StartingPosition)
      .Field("zhupaoBtn", &Self::zhupaoBtn)
      .Field("AutoMergeBtn", &Self::AutoMergeBtn)
      .Handler("AppearAtMiddleButtom", &Self::AppearAtMiddleButtom);
}

void ButtonFlyManager::AppearAtMiddleButtom(Ref<Object> button) {
  // The place and the zero scale are set before the button is activated, so it does not show up
  // for a moment at its old place or size.
  button->SetPosition(StartingPosition->Position());
  button->SetLocalScale(0);
  button->SetActive(true);
  button->Find(kFreeMark)->SetActive(true);
  StartRoutine(BtnScaleUp(button));
}

Routine ButtonFlyManager::BtnScaleUp(Ref<Object> button) {
  // The button stays at scale 0 for this first second; the growth takes another.
  co_await engine::Seconds(kGrowSeconds);
  const auto grow = [button](float left) {
    // Starts from the current scale and not from 0, so each call closes a share of the remaining
    // gap: three quarters of it with 0.25 seconds left, and all of it with none left.
    button->SetLocalScale(Lerp(button->LocalScale(), Vec3(1), 1 - left / kGrowSeconds));
  };
  Timer::RegisterUnscaledUpdateAndComplete(this, kGrowSeconds, grow,
                                           [this, button] { StartRoutine(ButtonSpark(button)); });
}

Routine ButtonFlyManager::ButtonSpark(Ref<Object> button) {
  if (!JudgeSpark(button)) co_return;
  for (float elapsed = 0; elapsed < kBlinkSeconds && JudgeSpark(button);) {
    elapsed += Time::RealDelta();
    // One blink lasts two thirds of a second, hidden first and then shown. At 0.2 seconds the
    // phase is 0.3 and the button is hidden; at 0.5 seconds it is 0.75 and the button is shown.
    button->SetActive(engine::Repeat(elapsed * kBlinksPerSecond, 1) > 0.5f);
    co_await engine::NextFrame();
  }
  // Also when the blinking was cut short, which might otherwise leave the button hidden for good.
  button->SetActive(true);
}

Routine ButtonFlyManager::FlyToPosition(Ref<Object> button, Vec3 position) {
  co_await engine::Seconds(kWaitBeforeGlide);
  for (float elapsed = 0; elapsed < kGlideSeconds;) {
    elapsed += Time::Delta();
    // Also works from the current position, so the button covers most of the way early. The last
    // pass has a ratio of at least 1 and lands on the target.
    button->SetPosition(Lerp(button->Position(), position, elapsed / kGlideSeconds));
    co_await engine::NextFrame();
  }
  button->Find(kCountdown)->SetActive(true);
  // The blinking runs alongside the countdown and does not delay it.
  StartRoutine(ButtonSpark(button));
  GetDifferentCountDown(button, [this, button] { CompliteDifferentAction(button); });
}

void ButtonFlyManager::GetDifferentCountDown(Ref<Object> button, std::function<void()> callback) {
  // Finds the label even under a hidden parent, so the countdown can be prepared before its holder
  // is shown.
  const auto label = button->Find(kCountdown)->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
  const auto show = [label](float left) { label->SetText(ClockText(engine::ToInt(left))); };
  x2Timer = Timer::RegisterUnscaledUpdateAndComplete(this, kFreeSeconds, show, std::move(callback));
}

void ButtonFlyManager::CompliteDifferentAction(Ref<Object> button) {
  // A button other than these two keeps its marks when its countdown ends.
  if (button != zhupaoBtn && button != AutoMergeBtn) return;
  if (button == AutoMergeBtn) MergeProgress::Instance().isAutoMergeFree = false;
  button->Find(kFreeMark)->SetActive(false);
  button->Find(kCountdown)->SetActive(false);
}

// A button other than these two may blink at any time, so its blinking runs for the full three
// seconds.
bool ButtonFlyManager::JudgeSpark(Ref<Object> button) const {
  if (button == AutoMergeBtn) return MergeProgress::Instance().isAutoMergeFree;
  return button != zhupaoBtn || !MergeProgress::Instance().isZhupaoClicked;
}

Vec2 ButtonFlyManager::setPositionWithUITransform(const Object& trans) {
  // On a screen of 1000 by 2000, the position (700, 900) becomes (200, -100).
  return Vec2(trans.Position()) - engine::kScreenSize / 2.0f;
}

}  // namespace game
