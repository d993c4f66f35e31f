#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

/// The light that fills a map, apart from its lamps.
struct Ambience {
  /// Falls on faces that look up, and down.
  Color sky{0.62f, 0.66f, 0.78f};
  Color bounce{0.46f, 0.44f, 0.54f};
  Color rim{0.22f, 0.28f, 0.36f};
  /// Multiplies the main light's colour, so that each map can set its own mood under the same lamp.
  Color keyFilter{0.55f, 0.5f, 0.42f};
  /// Multiplies the ground where a shadow falls.
  Color shade{0.66f, 0.7f, 0.86f};
  /// Its alpha is how thick the haze is at the far end of `hazeRange`, a span of distances from the camera.
  Color haze = kClear;
  Vec2 hazeRange{50, 150};
};

}  // namespace engine
