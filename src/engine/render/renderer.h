#pragma once

#include "engine/render/blend.h"
#include "engine/scene/component.h"
#include "engine/scene/roster.h"

namespace engine {

struct DrawList;

/// Base of the components that show something in the world while they are enabled.
class Renderer : public Component {
 public:
  static void Describe(Schema<Renderer>& schema);
  static Roster<Renderer>& Enabled();

  virtual void AddTo(DrawList& list) const = 0;

  /// Multiplies the surface's own colours.
  Color color = kWhite;
  Blend blend;
  /// Blended things are drawn after the opaque ones: by rising queue, then from far to near.
  int renderQueue = kTransparentQueue;

 protected:
  explicit Renderer(Blend defaultBlend) : blend(defaultBlend) {}
  void OnEnable() override;
  void OnDisable() override;
};

/// Shows one mesh of a baked model.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Blend::Opaque) {}
  static void Describe(Schema<MeshRenderer>& schema);
  void AddTo(DrawList& list) const override;

  /// Such as "robots/01:3"; `model:` in a template fills it in.
  std::string mesh;
  /// Painted over the lit mesh as far as its alpha says: a hit flash, a coat of frost.
  Color flash = kClear;
  bool castsShadow = true;
};

}  // namespace engine
