#pragma once

#include "engine/physics/physics.h"
#include "tools/prelude.h"

namespace tools {

enum class PhysicsCastType { Box, Cone, Sphere, Capsule };

/// The shape of an area of effect, some way in front of wherever it is cast from.
class PhysicsCastData : public Component {
 public:
  static void Describe(Schema<PhysicsCastData>& schema);

  /// How far the shape reaches; throws for a capsule.
  float ActualRange() const;

  PhysicsCastType Type() const { return _type; }
  float ConeRange() const { return _coneRange; }
  float ConeAngle() const { return _coneAngle; }
  /// Across and forward; a box is always 1 high.
  Vec2 BoxSize() const { return _boxSize; }
  float SphereRadius() const { return _sphereRadius; }
  float CapsuleRadius() const { return _capsuleRadius; }
  /// Between the centres of its two ends.
  float CapsuleHeight() const { return _capsuleHeight; }
  float CastDistanceFromOrigin() const { return _castDistanceFromOrigin; }

 private:
  PhysicsCastType _type = PhysicsCastType::Box;
  float _coneRange = 0;
  float _coneAngle = 0;
  Vec2 _boxSize{0};
  float _sphereRadius = 0;
  float _capsuleRadius = 0;
  float _capsuleHeight = 0;
  float _castDistanceFromOrigin = 0;
};

/// Finds the colliders inside a shape.
namespace PhysicsCastingUtil {

using Colliders = std::vector<Ref<engine::Collider>>;
using engine::kAllLayers;
using engine::LayerMask;

/// The eight steps over the ground, clockwise from the left.
inline const std::array<Vec3, 8> DirectionMap = {
    {{-1, 0, 0}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}, {-1, 0, -1}}};

/// On the ground, whatever the origin's height. Only a cone can give none.
std::optional<Colliders> Cast(const Vec3& origin, const Quat& rotation, const PhysicsCastData& data,
                              LayerMask mask = kAllLayers);
Colliders BoxCast(const Vec3& center, const Quat& rotation, Vec2 size, LayerMask mask = kAllLayers);
Colliders SphereCast(const Vec3& center, float radius, LayerMask mask = kAllLayers);
/// Upright.
Colliders CapsuleCast(const Vec3& center, float height, float radius, LayerMask mask = kAllLayers);
/// None when nothing is in range at all. The opening is only roughly `angle`: exactly so at 0, 90 and 180 degrees.
std::optional<Colliders> ConeCast(const Vec3& origin, const Quat& rotation, float range, float angle,
                                  LayerMask mask = kAllLayers);

// The same by sweeps of no length.
Colliders ClientBoxCast(const Vec3& center, const Quat& rotation, Vec2 size, LayerMask mask = kAllLayers);
Colliders ClientSphereCast(const Vec3& center, float radius, LayerMask mask = kAllLayers);
Colliders ClientCapsuleCast(const Vec3& point1, const Vec3& point2, float radius, LayerMask mask = kAllLayers);

/// Tries ever wider rings of `DirectionMap`; warns and gives the origin when none has room.
Vec3 FindNearestCollisionFreeCapsuleCast(const Vec3& origin, float height, float radius, int maxRounds,
                                         LayerMask mask = kAllLayers);

/// Into `engine::DebugDraw`, at the origin's height; throws for a capsule.
void DrawGizmos(const Vec3& origin, const Quat& rotation, const PhysicsCastData& data, Color color);
void DrawBoxGizmos(const Vec3& center, Vec2 size, Color color, const Quat& rotation = engine::kNoRotation);
void DrawSphereGizmos(const Vec3& center, float radius, Color color);
void DrawConeGizmos(const Vec3& origin, const Quat& rotation, float range, float angle);

}  // namespace PhysicsCastingUtil

/// Looks for room on the ground. A search that finds none logs why.
namespace CollisionUtil {

using engine::kAllLayers;
using engine::LayerMask;

/// `Up` is +z.
enum class CollisionCheckDirection { Right, Left, Down, Up };

inline constexpr int MAX_NUM_OF_LAYERS = std::numeric_limits<LayerMask>::digits;

std::optional<Vec3> FindCollisionFreeRandomPosition(const Vec3& center, Vec2 bounds, float collisionFreeRadius,
                                                    LayerMask collisionMask = kAllLayers, int maxAttempts = 10,
                                                    std::span<const Vec3> dangerPoints = {}, float dangerDistance = 0);
std::optional<Vec3> FindCollisionFreeRandomPosition(const engine::Rect& bounds, float collisionFreeRadius,
                                                    LayerMask collisionMask = kAllLayers, int maxAttempts = 10,
                                                    std::span<const Vec3> dangerPoints = {}, float dangerDistance = 0);
/// Steps away from the position, which is not tried itself, and then tries random places around it.
std::optional<Vec3> FindCollisionFreePositionNearSpecifiedPosition(
    const Vec3& position, float collisionFreeRadius, LayerMask collisionMask = kAllLayers, int maxAttempts = 10,
    float offsetStep = 0.5f, CollisionCheckDirection collisionCheckDirection = CollisionCheckDirection::Down);

bool IsInRangeOfPositions(const Vec3& position, std::span<const Vec3> positions, float range);
/// The layers that the object's layer collides with.
LayerMask GetCollisionBitmask(const Object& object);

}  // namespace CollisionUtil
}  // namespace tools
