/*
 * Weighs slow frames against quick ones and switches the shared anti-aliasing setting to match.
 */
#include "engine/window/pace_keeper.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/quality.h"

namespace engine {
namespace {

constexpr double kSlowFrameSeconds = 1.0 / 48;
constexpr int kMostArrears = 120;
constexpr int kPatienceGrowth = 4;

}  // namespace

void PaceKeeper::Note(double seconds) {
  _arrears = std::clamp(_arrears + (seconds > kSlowFrameSeconds ? 1 : -1), 0, kMostArrears);
  // Frames count as calm only while the arrears are at most 30.
  _calmFrames = _arrears > kMostArrears / 4 ? 0 : _calmFrames + 1;
  int& samples = Quality().antiAliasing;
  if (_arrears == kMostArrears && samples > 0) {
    _givenUp = std::exchange(samples, 0);
    LogInfo("frames take too long; anti-aliasing is off for now");
  } else if (_givenUp > 0 && _calmFrames > _framesBeforeRetry) {
    samples = std::exchange(_givenUp, 0);
    // Waits for more than 600 calm frames, then 2400, then 9600, so a slow machine is rarely
    // disturbed.
    _framesBeforeRetry *= kPatienceGrowth;
  }
}

}  // namespace engine
