#pragma once

#include "tools/prelude.h"

namespace tools {

/// Counts whole seconds down, time in the background included. The list of timers keeps it until it has finished or
/// is disposed of, so its maker need not hold on to it. Its callbacks may dispose of any timer.
class Timer : public engine::Tracked {
 public:
  /// Ticks at once with the full count. Without time to count it warns, completes at once and is not kept: the handle
  /// it gives is then empty.
  static Ref<Timer> Start(int remainingTime, std::function<void(int)> onTickCallback, bool ignoreTimescale,
                          std::function<void()> onCompleteCallback);
  Timer(const Timer&) = delete;

  void Update(float deltaTime);
  /// Takes the whole seconds that have gathered off the count; false when there are none.
  bool ShouldTick();
  /// Stops it for good; the list lets go of it after the frame's advance.
  void Dispose();
  bool Finished() const { return RemainingTime <= 0; }

  /// Below 0 after a long absence.
  int RemainingTime = 0;
  /// The frame's step for the timers that follow the time scale.
  static inline Static<std::function<float()>> GetDeltaTime{[] { return Time::Delta(); }};

 private:
  Timer(bool ignoreTimescale, std::function<void(int)> onTickCallback, std::function<void()> onCompleteCallback);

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
