/*
 * Keeps the frame count, game time, real time and wall clock in one shared `Clocks`. `Advance`
 * moves the first three, and the getters return what it last stored. The wall clock is worked out
 * on request, from the system clock or, after `Start` is given a time, from that time plus real
 * time; the jumps add to either.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/static.h"

namespace engine {
namespace {

// After a hitch the battle slows down for a frame rather than jumping ahead.
constexpr double kLongestGameStep = 0.1;

struct Clocks {
  int frame = 0;
  float scale = 1;
  double game = 0, real = 0;
  float gameDelta = 0, realDelta = 0;
  std::optional<DateTime> simulatedStart;
  double wallClockJump = 0;
};

Static<Clocks> clocks;

}  // namespace

int Time::Frame() { return clocks->frame; }

double Time::Now(Clock clock) { return clock == Clock::Game ? clocks->game : clocks->real; }

float Time::Delta(Clock clock) { return clock == Clock::Game ? clocks->gameDelta : clocks->realDelta; }

float Time::Scale() { return clocks->scale; }

// With 0 as the first argument, NaN also gives 0, since it never compares greater.
void Time::SetScale(float scale) { clocks->scale = std::max(0.0f, scale); }

DateTime Time::UtcNow() {
  if (clocks->simulatedStart) return clocks->simulatedStart->AddSeconds(clocks->real + clocks->wallClockJump);
  const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixSeconds(sinceEpoch.count() + clocks->wallClockJump);
}

DateTime Time::LocalNow() {
  if (clocks->simulatedStart) return UtcNow();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The zone's offset is added to `UtcNow`, not to `now`, so that jumps move local time too.
  return UtcNow().AddSeconds(static_cast<double>(local.tm_gmtoff));
}

void Time::JumpWallClock(double seconds) { clocks->wallClockJump += seconds; }

void Time::Start(std::optional<DateTime> simulatedStart) { clocks->simulatedStart = simulatedStart; }

void Time::Advance(double realSeconds) {
  // The step is capped before it is scaled: a frame of 0.5 s at scale 2 adds 0.2 s of game time
  // and 0.5 s of real time.
  const double gameSeconds = std::min(realSeconds, kLongestGameStep) * clocks->scale;
  ++clocks->frame;
  clocks->real += realSeconds;
  clocks->game += gameSeconds;
  clocks->realDelta = static_cast<float>(realSeconds);
  clocks->gameDelta = static_cast<float>(gameSeconds);
}

}  // namespace engine
