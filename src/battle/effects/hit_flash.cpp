/*
 * Fades a flash colour over the meshes below when the Damageable above reports damage, with _busy
 * keeping blinks from overlapping.
 */
#include "battle/effects/hit_flash.h"

#include "battle/enemies/damageable.h"
#include "engine/render/renderer.h"

namespace game {

void HitFlash::Describe(Schema<HitFlash>& schema) {
  schema.Field("_color", &HitFlash::_color).Field("_seconds", &HitFlash::_seconds).Field("_pause", &HitFlash::_pause);
}

void HitFlash::OnFirstFrame() {
  _meshes = GetObject().GetComponentsInChildren<engine::MeshRenderer>();
  GetComponentInParent<Damageable>()->Damaged.Subscribe(this, &HitFlash::OnDamaged);
}

void HitFlash::OnDamaged() {
  // Hits during a blink or its pause are dropped, not queued.
  if (!_busy) StartRoutine(Blink());
}

Routine HitFlash::Blink() {
  _busy = true;
  for (float left = _seconds;; left -= Time::Delta()) {
    for (const auto& mesh : _meshes) mesh->flash = _color.WithAlpha(_color.a * engine::InverseLerp(0, _seconds, left));
    // Tested after the write, so the last pass still sets the faded-out end.
    if (left <= 0) break;
    co_await engine::NextFrame();
  }
  co_await engine::Seconds(_pause);
  _busy = false;
}

}  // namespace game
