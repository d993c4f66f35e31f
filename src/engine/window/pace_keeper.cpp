#include "engine/window/pace_keeper.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/quality.h"

namespace engine {
namespace {

constexpr double kSlowFrameSeconds = 1.0 / 48;
constexpr int kMostArrears = 120;

}  // namespace

void PaceKeeper::Note(double seconds) {
  _arrears = std::clamp(_arrears + (seconds > kSlowFrameSeconds ? 1 : -1), 0, kMostArrears);
  if (_arrears < kMostArrears || Quality().antiAliasing == 0) return;
  Quality().antiAliasing = 0;
  LogInfo("frames take too long on this machine; anti-aliasing is now off");
}

}  // namespace engine
