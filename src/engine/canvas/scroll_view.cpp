/*
 * Moves the content with a drag, then lets it glide and spring back. During the drag `OnDrag` sets
 * the position and, with inertia, keeps a smoothed velocity; afterwards `OnLateFrame` carries on
 * from that velocity and pulls the content back within the limits of `Bounded`. Velocity is in the
 * content's local position units per second.
 */
#include "engine/canvas/scroll_view.h"

#include "engine/time/time.h"

namespace engine {
namespace {

/// The share of a drag that still moves the content beyond an end.
constexpr float kStretch = 0.35f;
// Rates of exponential decay, per second.
constexpr float kGlideFriction = 2.5f;
constexpr float kEndFriction = 30;
constexpr float kSpringBack = 14;
constexpr float kVelocitySmoothing = 25;
constexpr float kRestingSpeed = 4;
constexpr float kRestingDistance = 0.25f;

float Decay(float rate) { return std::exp(-rate * Time::RealDelta()); }

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& schema) {
  schema.Field("content", &ScrollView::_content)
      .Field("horizontal", &ScrollView::_horizontal)
      .Field("vertical", &ScrollView::_vertical)
      .Field("inertia", &ScrollView::_inertia);
}

void ScrollView::ScrollTo(const Object& item) {
  const Vec2 offset = GetRect().LocalRect().Center() - Vec2(GetObject().WorldToLocal(item.Position()));
  MoveContent(Bounded(ContentPosition() + offset * Axes()));
  StopMovement();
}

void ScrollView::OnLateFrame() {
  if (_dragging || !_content) return;
  Vec2 position = ContentPosition() + _velocity * Time::RealDelta();
  const Vec2 bounded = Bounded(position);
  for (const int axis : {0, 1}) {
    const float excess = position[axis] - bounded[axis];
    // An excess of 10 shrinks to about 7.9 in a sixtieth of a second; the last quarter unit is
    // dropped at once, so the content comes to rest.
    position[axis] = bounded[axis] + (std::abs(excess) > kRestingDistance ? excess * Decay(kSpringBack) : 0);
    _velocity[axis] *= Decay(excess == 0 ? kGlideFriction : kEndFriction);
  }
  if (glm::length(_velocity) < kRestingSpeed) StopMovement();
  MoveContent(position);
}

void ScrollView::OnDisable() {
  // Left set, the flag would keep `OnLateFrame` idle.
  _dragging = false;
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  _dragging = true;
  _positionAtPress = ContentPosition();
  StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const Vec2 perScreenUnit = Axes() / glm::max(Vec2(GetObject().WorldScale()), Vec2(1e-3f));
  // Measured from the press, not from the last frame, so that resistance beyond an end does not
  // build up: 100 too far shows as 35.
  const Vec2 wanted = _positionAtPress + (event.position - event.pressPosition) * perScreenUnit;
  MoveContent(Lerp(Bounded(wanted), wanted, kStretch));
  if (_inertia && Time::RealDelta() > 0) {
    // A pointer held still feeds in zeros, so a pause before release leaves little glide.
    _velocity = Lerp(event.delta * perScreenUnit / Time::RealDelta(), _velocity, Decay(kVelocitySmoothing));
  }
}

void ScrollView::MoveContent(Vec2 position) {
  if (position != ContentPosition()) _content->GetObject().SetLocalPosition({position, 0});
}

Vec2 ScrollView::Bounded(Vec2 position) const {
  const Rect& window = GetRect().LocalRect();
  const Rect& content = _content->LocalRect();
  const Vec2 lowest = window.Max() - content.Max();
  const Vec2 highest = window.min - content.min;
  // With both starting at 0, a window 100 wide and content 300 wide allow -200 to 0. Smaller
  // content makes the limits cross, and the one applied last wins: highest for x aligns the left
  // edges, lowest for y the top ones.
  if (_horizontal) position.x = std::min(std::max(position.x, lowest.x), highest.x);
  if (_vertical) position.y = std::max(std::min(position.y, highest.y), lowest.y);
  return position;
}

}  // namespace engine
