#pragma once

#include "tools/prelude.h"

namespace game {

/// Holds game time while it is enabled; the last holder to let go starts time again.
class AutoPause : public Component {
 public:
  /// For the end of a video or any other short hold: starts game time, unless a screen still holds it.
  static void ResumeUnlessHeld();

  static inline Static<int> pauseCount;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
