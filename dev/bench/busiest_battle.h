#pragma once

#include <memory>

#include "drive/driver.h"
#include "support/temp_folder.h"

namespace bench {

/// The most the game ever has to do: twelve top-level turrets under both boosts, a full wave that does not die, a
/// skill cast every second, and the whole HUD.
class BusiestBattle {
 public:
  BusiestBattle();

  /// Simulates one frame.
  void Step();
  drive::Driver& Game() { return *_game; }

 private:
  void BringOnTheWave();
  void CastASkill();

  support::TempFolder _folder;
  std::unique_ptr<drive::Driver> _game;
  int _frames = 0;
};

}  // namespace bench
