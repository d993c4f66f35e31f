#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// A set of layers, one bit each.
using LayerMask = uint32_t;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

/// The number, 0..31, of the layer of that name. Layer 0 is "Default"; others are numbered as they are first named.
int LayerNamed(std::string_view name);

inline LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }
inline LayerMask MaskOf(std::string_view name) { return MaskOf(LayerNamed(name)); }

}  // namespace engine
