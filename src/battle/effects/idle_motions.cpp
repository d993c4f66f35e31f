/*
 * Moves props by small fixed patterns. Hovering, drifting and swinging compute their place from
 * the game clock rather than adding up steps, so equal settings move in step whenever the props
 * were made. RotateY adds a little each frame instead, and the arrow leaves its motion to a
 * looping tween.
 */
#include "battle/effects/idle_motions.h"

#include "engine/tweens/tween.h"

namespace game {
namespace {

float GameSeconds() { return static_cast<float>(Time::Now()); }

}  // namespace

void HoverMovement::Describe(Schema<HoverMovement>& schema) {
  schema.Field("_direction", &HoverMovement::_direction).Field("_speed", &HoverMovement::_speed);
  schema.Field("_power", &HoverMovement::_power);
}

void HoverMovement::OnFrame() {
  GetObject().SetLocalPosition(_basePos + _direction * std::sin(GameSeconds() * _speed) * _power);
}

void MoveAhead::Describe(Schema<MoveAhead>& schema) {
  schema.Field("_direction", &MoveAhead::_direction).Field("_speed", &MoveAhead::_speed);
  schema.Field("_basePos", &MoveAhead::_basePos);
}

void MoveAhead::init(const Vec3& direction, float speed, const Vec3& basePos) {
  _direction = direction;
  _speed = speed;
  _basePos = basePos;
}

// Nothing accumulates: at speed 2, ten game seconds in, the prop is 20 directions from _basePos,
// even if it was made just then.
void MoveAhead::OnFrame() { GetObject().SetLocalPosition(_basePos + _direction * GameSeconds() * _speed); }

void RotatePingPong::Describe(Schema<RotatePingPong>& schema) {
  schema.Field("Rotation", &RotatePingPong::Rotation).Field("Speed", &RotatePingPong::Speed);
}

void RotatePingPong::OnFirstFrame() {
  const float facing = engine::ToEuler(GetObject().Rotation()).y;
  // Facing 90 with a Rotation of 20 gives 70 to 110; at Speed 5 each sweep of 40 degrees takes 8
  // seconds.
  _startAngle = facing - Rotation;
  _endAngle = facing + Rotation;
}

void RotatePingPong::OnFrame() {
  GetObject().SetLocalEuler({0, _startAngle + engine::PingPong(GameSeconds() * Speed, _endAngle - _startAngle), 0});
}

void RotateY::OnFrame() {
  // The turn is multiplied on the left, so it goes about the world's up axis however the prop is
  // tilted.
  GetObject().SetRotation(engine::AngleAxis(Time::Delta(), engine::kUp) * GetObject().Rotation());
}

void ArrowAnimatorFx::Describe(Schema<ArrowAnimatorFx>& schema) {
  schema.Field("_movementAmount", &ArrowAnimatorFx::_movementAmount);
  schema.Field("_movementTime", &ArrowAnimatorFx::_movementTime);
}

void ArrowAnimatorFx::OnCreate() {
  Object& arrow = GetObject();
  _originalPosition = arrow.LocalPosition();
  // The local rotation is used because the tween moves the local position.
  _forward = arrow.LocalRotation() * engine::kForward;
  engine::TweenLocalPosition(arrow, _originalPosition + _forward * _movementAmount, _movementTime)
      .Looping(engine::LoopType::pingPong);
}

}  // namespace game
