#pragma once

#include "tools/prelude.h"

namespace tools {

/// Counts whole seconds down from its construction, time in the background included, for as long as it exists. Its
/// callbacks may dispose of or destroy any timer.
class Timer : public engine::Tracked {
 public:
  /// Ticks at once with the full count. Without time to count it warns and completes at once.
  Timer(int remainingTime, std::function<void(int)> onTickCallback, bool ignoreTimescale,
        std::function<void()> onCompleteCallback);
  Timer(const Timer&) = delete;

  void Update(float deltaTime);
  /// Takes the whole seconds that have gathered off the count; false when there are none.
  bool ShouldTick();
  void Dispose();
  bool Finished() const { return RemainingTime <= 0; }

  /// Below 0 after a long absence.
  int RemainingTime = 0;
  /// The frame's step for the timers that follow the time scale.
  static inline Static<std::function<float()>> GetDeltaTime{[] { return Time::Delta(); }};

 private:
  static void HookUp();
  static void AdvanceAll(float scaledSeconds, float realSeconds);

  bool _ignoreTimescale;
  std::function<void(int)> _onTickCallback;
  std::function<void()> _onCompletedCallback;
  /// Carried towards the next whole second.
  double _lastTickTime = 0;
  bool _isRunning = false;
};

}  // namespace tools
