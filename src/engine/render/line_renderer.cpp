/*
 * Turns lists of world points into camera-facing ribbons through QuadWriter. A line is rebuilt
 * from its given positions at every draw, while a trail gathers marks of its object's position
 * late in the frame and draws whatever marks are left. Both give up before making a writer when
 * fewer than two points remain, since a ribbon needs a stretch between two points.
 */
#include "engine/render/line_renderer.h"

#include "engine/base/random.h"
#include "engine/render/quad_writer.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr float kKinkSpacing = 1.2f;
constexpr int kMostKinks = 40;
constexpr double kCracklesPerSecond = 20;
/// An object that moves further than this in a frame was put elsewhere, and its trail starts afresh.
constexpr float kLongestTrailStep = 30;

}  // namespace

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
  schema.Base<Renderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("sprite", &LineRenderer::sprite)
      .Field("width", &LineRenderer::width)
      .Field("core", &LineRenderer::core)
      .Field("crackle", &LineRenderer::crackle);
}

void LineRenderer::AddTo(DrawList& list) const {
  if (!sprite || positions.size() < 2) return;
  // The seed is cut to a whole number, so the kinks hold still for a twentieth of a second and
  // then jump. The first point's x sets lines in different places apart, and its absolute value
  // keeps that share from going below zero.
  RandomStream jitter(static_cast<uint64_t>(Time::Now() * kCracklesPerSecond + std::abs(positions.front().x) * 97));
  std::vector<RibbonPoint> points{{positions.front(), width, kWhite}};
  for (size_t i = 1; i < positions.size(); ++i) {
    const float length = glm::distance(positions[i - 1], positions[i]);
    // A repeated point would make a stretch without direction, from which no sideways edge can be
    // worked out.
    if (length == 0) continue;
    // Long stretches are capped: 60 units would give about 50 kinks and get 40.
    const int kinks = crackle > 0 ? std::min(ToInt(length / kKinkSpacing), kMostKinks) : 0;
    for (int kink = 1; kink <= kinks; ++kink) {
      // Dividing by one more than the count keeps the kinks off both ends: three kinks fall at
      // 1/4, 1/2 and 3/4, so the given positions themselves never move.
      const Vec3 straight = Lerp(positions[i - 1], positions[i], kink / (kinks + 1.f));
      points.push_back({straight + list.view.right * jitter.Range(-crackle, crackle), width, kWhite});
    }
    points.push_back({positions[i], width, kWhite});
  }
  if (points.size() < 2) return;
  QuadWriter writer(list, *this, sprite, positions.front());
  writer.AddRibbon(points);
  if (core <= 0) return;
  // The core is a second, narrower ribbon added after the first. Its tint drops the renderer's hue
  // but keeps its alpha, so both fade together.
  for (RibbonPoint& point : points) point.width *= core;
  writer.SetTint(kWhite.WithAlpha(color.a));
  writer.AddRibbon(points);
}

void TrailRenderer::Describe(Schema<TrailRenderer>& schema) {
  schema.Base<Renderer>()
      .Field("sprite", &TrailRenderer::sprite)
      .Field("width", &TrailRenderer::width)
      .Field("time", &TrailRenderer::time);
}

void TrailRenderer::OnLateFrame() {
  const double now = Time::Now();
  std::erase_if(_marks, [&](const Mark& mark) { return now - mark.time > time; });
  // Comes before the new mark is added, so that no band stretches across the jump.
  if (!_marks.empty() && glm::distance(_marks.back().position, Position()) > kLongestTrailStep) Clear();
  // An object at rest adds no marks, so its trail runs out as the old ones expire.
  if (_marks.empty() || _marks.back().position != Position()) _marks.push_back({Position(), now});
}

void TrailRenderer::AddTo(DrawList& list) const {
  if (!sprite || _marks.size() < 2) return;
  std::vector<RibbonPoint> points;
  for (const Mark& mark : _marks) {
    // Falls from 1 for a fresh mark to 0 for one about to expire: with a time of 0.2, a mark aged
    // 0.05 keeps 0.75 of its width and alpha.
    const float left = InverseLerp(time, 0, static_cast<float>(Time::Now() - mark.time));
    points.push_back({mark.position, width * left, kWhite.WithAlpha(left)});
  }
  QuadWriter(list, *this, sprite, Position()).AddRibbon(points);
}

}  // namespace engine
