#pragma once

#include <cstdint>

namespace engine {

/// Gives up anti-aliasing, which is costly without a graphics card, while the machine keeps falling behind, and tries
/// it again ever more rarely. Stray slow frames, as when a map loads, do not count.
class PaceKeeper {
 public:
  /// Takes the time from one frame to the next.
  void Note(double seconds);

 private:
  /// Rises with each slow frame and falls with each quick one.
  int _arrears = 0;
  int64_t _calmFrames = 0;
  int64_t _framesBeforeRetry = 600;
  /// The samples a pixel to go back to.
  int _givenUp = 0;
};

}  // namespace engine
