#pragma once

#include "tools/prelude.h"

// Small motions for props. All run on game time.
namespace game {

/// Bobs along a direction.
class HoverMovement : public Component {
 public:
  static void Describe(Schema<HoverMovement>& schema);

 private:
  void OnFirstFrame() override { _basePos = GetObject().LocalPosition(); }
  void OnFrame() override;

  Vec3 _direction{0};
  float _speed = 1;
  float _power = 0.3f;
  Vec3 _basePos{0};
};

/// Drifts along a direction, as far as it would have come since the game started.
class MoveAhead : public Component {
 public:
  static void Describe(Schema<MoveAhead>& schema);

  void init(const Vec3& direction, float speed, const Vec3& basePos);

 private:
  void OnFrame() override;

  Vec3 _direction{0};
  float _speed = 1;
  Vec3 _basePos{0};
};

/// Swings `Rotation` degrees to either side of where it faces at first.
class RotatePingPong : public Component {
 public:
  static void Describe(Schema<RotatePingPong>& schema);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  float Rotation = 20;
  float Speed = 5;
  float _startAngle = 0, _endAngle = 0;
};

/// Turns one degree a second.
class RotateY : public Component {
  void OnFrame() override;
};

/// Moves forwards and back for ever. It keeps to its parent's space, so that an arrow on a chest that is put in its
/// place after being made still bobs over the chest.
class ArrowAnimatorFx : public Component {
 public:
  static void Describe(Schema<ArrowAnimatorFx>& schema);

 private:
  void OnCreate() override;

  float _movementAmount = 5;
  float _movementTime = 1;
  /// Where it stood and which way it looked when made, both in its parent's space.
  Vec3 _originalPosition{0};
  Vec3 _forward{0, 0, 1};
};

}  // namespace game
