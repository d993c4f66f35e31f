/*
 * Does one random deed per call of Act, weighted by a table, with every choice drawn from the one
 * seeded stream. Deeds leave traces for later ones: a pointer held down, a shifted clock, other
 * answers from the ads and the store.
 */
#include "autoplay/monkey.h"

#include "battle/board/trash_bin.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "sdk/desktop/desktop.h"

namespace autoplay {

using engine::Vec2;
using sdk::AdBehaviour;
using sdk::StoreBehaviour;

void Monkey::Act() {
  struct Deed {
    int percent;
    void (Monkey::*act)();
  };
  constexpr Deed kDeeds[] = {
      {36, &Monkey::TapButton}, {8, &Monkey::Tap},    {22, &Monkey::Drag},     {6, &Monkey::Hold},
      {3, &Monkey::PressKey},   {2, &Monkey::GoAway}, {2, &Monkey::JumpClock}, {3, &Monkey::ChangeServices},
      {18, &Monkey::Wait}};
  int draw = _chance.Range(0, 100);
  // Each step takes its percentage off the draw: 40 becomes 4 after TapButton and -4 at Tap, which
  // is chosen. The percentages must add up to 100, or a high draw would find no deed.
  const auto deed = std::ranges::find_if(kDeeds, [&](const Deed& one) { return (draw -= one.percent) < 0; });
  (this->*deed->act)();
  _game.ForgetRecords();
}

void Monkey::Leave() {
  _game.Release();
  sdk::Desktop().ads.SetBehaviour(AdBehaviour::Ready);
}

void Monkey::TapButton() {
  const std::vector<drive::ButtonState> buttons = drive::Buttons();
  if (buttons.empty()) return Tap();
  const Vec2 point = AnyOf(buttons).point;
  for (int taps = AnyOf(std::array{1, 1, 1, 2, 4}); taps > 0; --taps) _game.Tap(point);
}

void Monkey::Drag() {
  const Vec2 from = AnyPoint();
  // The start is drawn in a statement of its own, since the order in which arguments are evaluated
  // is not fixed and the same seed should give the same drag.
  _game.Drag(from, AnyPoint());
}

void Monkey::Hold() {
  _game.Press(AnyPoint());
  _game.Move(AnyPoint());
  Wait();
  if (_chance.Unit() < 0.7f) _game.Release();
}

void Monkey::PressKey() {
  const std::string letter(1, static_cast<char>(_chance.Range('A', 'Z' + 1)));
  _game.PressKey(AnyOf(std::array<std::string, 6>{"Escape", "Space", "Return", "F1", letter, letter}));
}

void Monkey::GoAway() {
  _game.SetPaused(true);
  _game.Wait(AnyOf(std::array{0, 5, 400, 90'000}));
  _game.SetPaused(false);
}

void Monkey::JumpClock() {
  constexpr int kHour = 3600, kDay = 24 * kHour, kDecade = 3650 * kDay;
  engine::Time::JumpWallClock(AnyOf(std::array{60, kHour, kDay, kDecade}) * AnyOf(std::array{-1, 1}));
}

void Monkey::ChangeServices() {
  sdk::Desktop().ads.SetBehaviour(AnyOf(
      std::array{AdBehaviour::Ready, AdBehaviour::Ready, AdBehaviour::None, AdBehaviour::Skip, AdBehaviour::Fail}));
  sdk::Desktop().store.SetBehaviour(
      AnyOf(std::array{StoreBehaviour::Buy, StoreBehaviour::Cancel, StoreBehaviour::Fail, StoreBehaviour::Ask}));
}

// The upper bound is drawn first, which makes short waits more frequent than long ones.
void Monkey::Wait() { _game.Wait(_chance.Range(0.0f, AnyOf(std::array{0.3f, 1.5f, 6.0f}))); }

Vec2 Monkey::AnyPoint() {
  const float draw = _chance.Unit();
  // One draw serves all the tests: below 0.65 a slot, then up to 0.75 an enemy, up to 0.85 the
  // bin, else anywhere. A kind that is absent passes its share on, so 0.3 without slots picks an
  // enemy.
  if (const auto slots = drive::Slots(); draw < 0.65f && !slots.empty()) return AnyOf(slots).point;
  if (const auto enemies = drive::Enemies(); draw < 0.75f && !enemies.empty()) return AnyOf(enemies).point;
  if (const auto bin = engine::FindComponent<game::DeleteButton>(); draw < 0.85f && bin) {
    return engine::Camera::Main()->WorldToScreen(bin->Position() + engine::kUp);
  }
  // A little beyond the edges too, where a mouse can go.
  const float x = _chance.Range(-0.05f, 1.05f);
  return engine::kScreenSize * Vec2(x, _chance.Range(-0.05f, 1.05f));
}

}  // namespace autoplay
