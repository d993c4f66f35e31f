#pragma once

#include "engine/scene/object.h"
#include "engine/time/time.h"

namespace game {

/// The speed of game time: 0 holds it, 1 is normal.
namespace QuorinTime {

inline float timeScale() { return engine::Time::Scale(); }
inline void SetTimeScale(float scale) { engine::Time::SetScale(scale); }

}  // namespace QuorinTime

namespace QuorinDestory {

/// Destroys the object, if it still exists, after that much game time.
inline void Destroy(engine::Ref<engine::Object> obj, float delay = 0) {
  if (!obj) return;
  if (delay > 0) return obj->Destroy(delay);
  obj->Destroy();
}

}  // namespace QuorinDestory
}  // namespace game
