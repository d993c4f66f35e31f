#pragma once

#include "core/framework/template_pool.h"
#include "tools/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// A copy of `source`'s object from its template pool.
template <class T>
Ref<T> TakeFromPool(Ref<T> source, Ref<Object> parent = {}) {
  return Quorin::PoolCreater::GetOrCreatePool(source->GetObject()).template GetOrCreateTemp<T>(parent);
}

/// Stops the effect, hands it back to its pool and forgets it; nothing for an empty one.
void ReturnEffect(Ref<engine::ParticleSystem>& effect);

/// A pooled impact effect that goes back by itself when it has played.
class PooledParticleSystem : public Quorin::RecycleItem {
 public:
  void Play();

 private:
  void OnCreate() override;
  Routine RecycleWhenDone();

  std::vector<Ref<engine::ParticleSystem>> _particleSystems;
  float _duration = 0;
};

/// On an impact effect: how far up the enemy it shows, from its aim point (0) to the top of its head (1).
class EffectHeightMonster : public Component {
 public:
  static void Describe(Schema<EffectHeightMonster>& schema) { schema.Field("height", &EffectHeightMonster::height); }

  float height = 0;
};

/// The point that far from an enemy's aim point towards the aim point's first child.
Vec3 PointOnEnemy(const Object& aimPoint, float fraction);

}  // namespace game
