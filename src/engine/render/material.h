#pragma once

#include "engine/base/color.h"

namespace engine {

enum class Blend {
  Opaque,
  Alpha,
  /// Brightens what is behind.
  Additive,
};

/// How one renderer's surface is drawn. Every renderer has its own.
struct Material {
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  /// Multiplies the surface's own colours.
  Color color = kWhite;
  /// Painted over the lit mesh as far as its alpha says: a hit flash, a coat of frost.
  Color flash = kClear;
  Blend blend = Blend::Opaque;
  /// Blended surfaces are drawn after the opaque ones: by rising queue, then from far to near.
  int renderQueue = kOpaqueQueue;
};

}  // namespace engine
