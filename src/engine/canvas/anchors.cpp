/*
 * Translates points and anchor rectangles between content and numbers, with y growing upward.
 * Names are accepted only on reading: writing gives plain numbers, so "top" comes back as 0.5 and
 * 1.
 */
#include "engine/canvas/anchors.h"

namespace engine {
namespace {

const std::map<std::string_view, Vec2> kPoints = {
    {"topLeft", {0, 1}},    {"top", {0.5f, 1}},       {"topRight", {1, 1}},
    {"left", {0, 0.5f}},    {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottomLeft", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottomRight", {1, 0}}};

// Each pair is min, then max. "fillX" spans the parent's whole width but no height, at half its
// height.
const std::map<std::string_view, Anchors> kStretches = {
    {"fill", {{0, 0}, {1, 1}}},     {"fillX", {{0, 0.5f}, {1, 0.5f}}}, {"fillY", {{0.5f, 0}, {0.5f, 1}}},
    {"topEdge", {{0, 1}, {1, 1}}},  {"bottomEdge", {{0, 0}, {1, 0}}},  {"leftEdge", {{0, 0}, {0, 1}}},
    {"rightEdge", {{1, 0}, {1, 1}}}};

}  // namespace

void Codec<Alignment>::Read(const Value& from, Alignment& to, const ReadContext&) {
  if (from.IsString() && !kPoints.contains(from.AsString())) {
    from.Fail("'" + from.AsString() + "' is no point of a rectangle, such as center, top or bottomLeft");
  }
  // A single number serves for both axes, so 0.25 reads as (0.25, 0.25).
  to.point = from.IsString() ? kPoints.at(from.AsString()) : from.AsVec2();
}

Value Codec<Alignment>::Write(const Alignment& from) { return ToValue(from.point); }

void Codec<Anchors>::Read(const Value& from, Anchors& to, const ReadContext&) {
  if (from.IsString() && kStretches.contains(from.AsString())) {
    to = kStretches.at(from.AsString());
  } else if (from.IsList() && from.AsList().size() == 4) {
    const Vec4 corners = from.AsVec4();
    to = {{corners.x, corners.y}, {corners.z, corners.w}};
  } else {
    // Whatever is neither a stretch nor four numbers is read as one point, and equal corners tie
    // the rectangle to that point without stretching.
    to.min = to.max = FromValue<Alignment>(from).point;
  }
}

Value Codec<Anchors>::Write(const Anchors& from) { return ToValue(Vec4(from.min, from.max)); }

}  // namespace engine
