#pragma once

#include "engine/schema/codec.h"

namespace engine {

/// A point of a rectangle, from (0, 0) bottom left to (1, 1) top right. Content may name it: center, top, bottom,
/// left, right, topLeft, topRight, bottomLeft, bottomRight.
struct Alignment {
  Vec2 point{0.5f};
};

/// The part of its parent that a rectangle is tied to. In content it is an `Alignment`, four numbers, or a stretch:
/// fill, fillX, fillY, topEdge, bottomEdge, leftEdge, rightEdge.
struct Anchors {
  Vec2 min{0.5f};
  Vec2 max{0.5f};
};

template <>
struct Codec<Alignment> {
  static void Read(const Value& from, Alignment& to, const ReadContext& context);
  static Value Write(const Alignment& from);
};

template <>
struct Codec<Anchors> {
  static void Read(const Value& from, Anchors& to, const ReadContext& context);
  static Value Write(const Anchors& from);
};

}  // namespace engine
