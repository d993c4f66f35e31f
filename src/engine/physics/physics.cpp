/*
 * Answers rays, sweeps and overlaps by testing the enabled colliders one after another. Colliders
 * join a shared roster when enabled and leave it when disabled, and `Query` walks that roster for
 * each kind of question, with a test that the caller supplies. World shapes are worked out anew
 * for each query, so an object that has moved is found where it stands now. `Trigger` builds on
 * the overlap query, while `Rigidbody` only moves its object and never looks for obstacles.
 */
#include "engine/physics/physics.h"

#include "engine/base/static.h"
#include "engine/physics/layer_collisions.h"
#include "engine/scene/roster.h"

namespace engine {
namespace {

Static<Roster<Collider>> colliders;

template <class Test>
std::vector<RayHit> Query(LayerMask layers, Test test) {
  std::vector<RayHit> hits;
  colliders->ForEach([&](Collider& collider) {
    // Filtering by layer first spares the work of building and testing a shape that cannot count.
    if ((layers & MaskOf(collider.GetObject().Layer())) == 0) return;
    if (const std::optional<Contact> contact = test(collider.WorldShape())) hits.push_back({*contact, collider});
  });
  // Hits at equal distances keep the roster's order.
  std::ranges::stable_sort(hits, {}, &RayHit::distance);
  return hits;
}

}  // namespace

void Collider::Describe(Schema<Collider>& schema) { schema.Field("center", &Collider::center); }

void Collider::OnEnable() { colliders->Join(this); }

void Collider::OnDisable() { colliders->Leave(this); }

void BoxCollider::Describe(Schema<BoxCollider>& schema) { schema.Base<Collider>().Field("size", &BoxCollider::size); }

Shape BoxCollider::WorldShape() const {
  const Object& object = GetObject();
  // `Shape::Box` takes half extents: a size of 2 under a scale of 3 gives 3.
  return Shape::Box(object.LocalToWorld(center), size * object.WorldScale() / 2.0f, object.Rotation());
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
  schema.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Shape SphereCollider::WorldShape() const {
  const Vec3 scale = glm::abs(GetObject().WorldScale());
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2, 3) becomes
  // 1.5.
  return Shape::Sphere(GetObject().LocalToWorld(center), radius * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
  schema.Base<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

Shape CapsuleCollider::WorldShape() const {
  const Object& object = GetObject();
  const Vec3 scale = glm::abs(object.WorldScale());
  const float worldRadius = radius * std::max(scale.x, scale.z);
  // The round ends count towards the height: height 2 and radius 0.5 leave a half core of 0.5. A
  // capsule shorter than its two ends becomes a sphere.
  const float halfCore = std::max(0.0f, height * scale.y / 2 - worldRadius);
  return {object.LocalToWorld(center), object.Rotation(), {0, halfCore, 0}, worldRadius};
}

// Needs a collider on the same object. Only those absent from the last frame's overlaps are
// announced, so one that leaves and returns is announced again.
void Trigger::OnLateFrame() {
  const Ref<Collider> own = GetComponent<Collider>();
  const LayerMask layers = LayerCollisions::MaskFor(GetObject().Layer());
  const std::vector<Ref<Collider>> before = std::exchange(_inside, OverlapAll(own->WorldShape(), layers));
  // Walks a copy, because a listener that disables this trigger empties `_inside`.
  for (const Ref<Collider>& other : std::vector(_inside)) {
    if (other != own && std::ranges::find(before, other) == before.end()) Entered.Raise(*other);
  }
}

void Rigidbody::Describe(Schema<Rigidbody>& schema) {
  schema.Field("velocity", &Rigidbody::velocity).Field("angularVelocity", &Rigidbody::angularVelocity);
}

void Rigidbody::OnFrame() {
  GetObject().SetPosition(Position() + velocity * Time::Delta());
  GetObject().Rotate(angularVelocity * Time::Delta());
}

std::vector<RayHit> RaycastAll(const Ray& ray, LayerMask layers, float maxDistance) {
  // With a unit direction, distances along the ray are world units and compare directly with
  // `maxDistance`.
  const Ray unit{ray.origin, Normalized(ray.direction)};
  return Query(layers, [&](const Shape& shape) { return Intersect(unit, shape, maxDistance); });
}

std::optional<RayHit> Raycast(const Ray& ray, LayerMask layers, float maxDistance) {
  const std::vector<RayHit> hits = RaycastAll(ray, layers, maxDistance);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> SweepAll(const Shape& shape, const Vec3& direction, float maxDistance, LayerMask layers) {
  return Query(layers, [&](const Shape& fixed) { return Sweep(shape, Normalized(direction), fixed, maxDistance); });
}

std::vector<Ref<Collider>> OverlapAll(const Shape& shape, LayerMask layers) {
  const auto test = [&](const Shape& other) {
    // The distance between centres serves only as the key that `Query` sorts by.
    return Overlaps(shape, other) ? std::optional(Contact{glm::distance(shape.center, other.center)}) : std::nullopt;
  };
  std::vector<Ref<Collider>> found;
  for (const RayHit& hit : Query(layers, test)) found.push_back(hit.collider);
  return found;
}

}  // namespace engine
