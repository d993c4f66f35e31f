#pragma once

#include "autoplay/autoplayer.h"
#include "tests/play/play_test.h"

namespace play {

/// How much of a long run to do: a share that suits every test run, or all of it under scripts/soak.
int Share(int everyRun, int soak);

enum class Era { New, Middle, Late };

/// For runs that leave the playing to the autoplayer or the monkey.
class LongPlayTest : public PlayTest {
 protected:
  static constexpr double kMinute = 60, kHour = 3600;

  /// Replaces the data folder's save with one from that far into the game.
  void SeedEra(Era era);
  static int Stage();
  /// Has the autoplayer play until it has seen one wave give way to the next.
  testing::AssertionResult WavesGoOn();
};

}  // namespace play
