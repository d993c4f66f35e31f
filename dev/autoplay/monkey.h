#pragma once

#include "drive/driver.h"
#include "engine/base/random.h"

namespace autoplay {

/// Does anything that a hand, a keyboard, the clock, the ad network or the store could do to the game, in any order.
class Monkey {
 public:
  Monkey(drive::Driver& game, uint64_t seed) : _game(game), _chance(seed) {}

  /// One random deed. It may leave the pointer down.
  void Act();
  /// Lets go of the pointer, and has ads play through again.
  void Leave();

 private:
  void TapButton();
  void Tap() { _game.Tap(AnyPoint()); }
  void Drag();
  void Hold();
  void PressKey();
  void GoAway();
  void JumpClock();
  void ChangeServices();
  void Wait();

  /// Mostly one where something is: a pad, an enemy, the bin.
  engine::Vec2 AnyPoint();

  template <class List>
  auto AnyOf(const List& list) {
    return std::data(list)[_chance.Range(0, static_cast<int>(std::size(list)))];
  }

  drive::Driver& _game;
  engine::RandomStream _chance;
};

}  // namespace autoplay
