#pragma once

namespace engine {

/// Gives up anti-aliasing, which is half a frame's work without a graphics card, on a machine that keeps falling
/// behind. Stray slow frames, as when a map loads, do not count.
class PaceKeeper {
 public:
  /// Takes the time from one frame to the next.
  void Note(double seconds);

 private:
  /// Rises with each slow frame and falls with each quick one.
  int _arrears = 0;
};

}  // namespace engine
