#pragma once

#include <limits>

#include "engine/base/event.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

// Physics here is queries only: nothing falls or pushes.
namespace engine {

/// A volume that queries find, on its object's layer, while it is enabled.
class Collider : public Component {
 public:
  static void Describe(Schema<Collider>& schema);

  virtual Shape WorldShape() const = 0;

  Vec3 center{0};

 private:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Schema<BoxCollider>& schema);
  Shape WorldShape() const override;

  Vec3 size{1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(Schema<SphereCollider>& schema);
  Shape WorldShape() const override;

  float radius = 0.5f;
};

/// Stands along its object's y axis.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Schema<CapsuleCollider>& schema);
  Shape WorldShape() const override;

  float radius = 0.5f;
  /// From end to end.
  float height = 2;
};

/// Tells when another collider comes to overlap the one on its own object.
class Trigger : public Component {
 public:
  Event<Collider&> Entered;

 private:
  void OnLateFrame() override;
  void OnDisable() override { _inside.clear(); }

  std::vector<Ref<Collider>> _inside;
};

/// Moves and spins its object at a steady rate.
class Rigidbody : public Component {
 public:
  static void Describe(Schema<Rigidbody>& schema);

  Vec3 velocity{0};
  /// In degrees a second.
  Vec3 angularVelocity{0};

 private:
  void OnFrame() override;
};

struct RayHit : Contact {
  Ref<Collider> collider;

  Object& GetObject() const { return collider->GetObject(); }
};

inline constexpr float kUnlimited = std::numeric_limits<float>::max();

// Hits come nearest first. Directions need not be unit vectors.
std::vector<RayHit> RaycastAll(const Ray& ray, LayerMask layers = kAllLayers, float maxDistance = kUnlimited);
std::optional<RayHit> Raycast(const Ray& ray, LayerMask layers = kAllLayers, float maxDistance = kUnlimited);
/// What the shape overlaps at the start is hit at distance 0.
std::vector<RayHit> SweepAll(const Shape& shape, const Vec3& direction, float maxDistance,
                             LayerMask layers = kAllLayers);
/// Nearest to the shape's centre first.
std::vector<Ref<Collider>> OverlapAll(const Shape& shape, LayerMask layers = kAllLayers);

}  // namespace engine
