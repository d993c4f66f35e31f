#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace game::Quorin {

/// A countdown that cannot be cancelled. It completes once its time is
/// below 0, and ends unheard with its owner or the scene. A null owner leaves just the scene.
class Timer {
 public:
  using Callback = std::function<void()>;
  /// Gets the seconds that are left.
  using OnUnScaledUpdate = std::function<void(float)>;

  // On game time. `onUpdate` runs every frame, also while time is held.
  static void RegisterComplete(const engine::Tracked* owner, float time, Callback onComplete);
  static void RegisterUpdate(const engine::Tracked* owner, float time, Callback onUpdate);
  static void RegisterUpdateCompelete(const engine::Tracked* owner, float time, Callback onUpdate, Callback onComplete);
  /// On real time, not counting the long frame that follows a suspension. Either callback may be empty.
  static std::shared_ptr<const Timer> RegisterUnscaledUpdateAndComplete(const engine::Tracked* owner, float time,
                                                                        OnUnScaledUpdate onUnscaledUpdate,
                                                                        Callback onComplete);

  Timer(const engine::Tracked* owner, float time, OnUnScaledUpdate onUpdate, Callback onComplete);

  float time() const { return _time; }
  bool isDone() const { return _isDone || !_owner.Alive(); }
  void Tick(float seconds);

 private:
  engine::Lifetime _owner;
  float _time;
  OnUnScaledUpdate _onUpdate;
  Callback _onComplete;
  bool _isDone = false;
};

/// Ticks the countdowns; it is made with the first of them.
class TimeManager : public engine::Component {
 public:
  static void Describe(engine::Schema<TimeManager>& schema) { schema.Named("Quorin.TimeManager"); }
  static TimeManager& Instance();

 private:
  friend class Timer;
  using Timers = std::vector<std::shared_ptr<Timer>>;

  void OnFrame() override;
  void TickFirst(Timers& timers, size_t count, float seconds);

  Timers _timers;
  Timers _unscaledTimers;
};

}  // namespace game::Quorin
