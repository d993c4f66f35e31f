#pragma once

namespace engine {

/// How a surface meets what is behind it.
enum class Blend { Opaque, Alpha, Additive };

/// Where blended things stand in the drawing order unless told otherwise.
inline constexpr int kTransparentQueue = 3000;

}  // namespace engine
