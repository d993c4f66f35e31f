#pragma once

#include <optional>

#include "engine/time/date_time.h"

namespace engine {

/// Game time follows the time scale and stands still at scale 0; real time always runs.
enum class Clock { Game, Real };

/// The engine's three clocks. Game and real time are in seconds since the start and move once per frame.
class Time {
 public:
  static int Frame();
  static double Now(Clock clock = Clock::Game);
  static float Delta(Clock clock = Clock::Game);
  static double RealNow() { return Now(Clock::Real); }
  static float RealDelta() { return Delta(Clock::Real); }

  static float Scale();
  /// Takes effect from the next frame; negative values count as 0.
  static void SetScale(float scale);

  /// The wall clock.
  static DateTime LocalNow();
  static DateTime UtcNow();
  /// Moves the wall clock as a player who changes the device's time would.
  static void JumpWallClock(double seconds);

 private:
  friend class Engine;

  /// With a start time the wall clock is simulated: it moves with the frames, and local time is universal time.
  static void Start(std::optional<DateTime> simulatedStart);
  static void Advance(double realSeconds);
};

}  // namespace engine
