#pragma once

#include "tools/prelude.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// Blinks a body when the `Damageable` above it is hurt.
class HitFlash : public Component {
 public:
  static void Describe(Schema<HitFlash>& schema);

 private:
  void OnFirstFrame() override;
  void OnDamaged();
  Routine Blink();

  Color _color;
  float _seconds = 0.12f;
  /// The least time between two blinks, so that steady fire does not bleach the body.
  float _pause = 0.25f;
  bool _busy = false;
  std::vector<Ref<engine::MeshRenderer>> _meshes;
};

}  // namespace game
