/*
 * Keeps the enabled renderers in one roster and lets a mesh renderer put itself on a draw list.
 * AddTo only records the mesh's name, its world matrix at that moment and its material values, so
 * later changes to the component do not reach an entry already made.
 */
#include "engine/render/renderer.h"

#include "engine/base/static.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

Static<Roster<Renderer>> renderers;

}  // namespace

void Renderer::Describe(Schema<Renderer>& schema) {
  schema.Field("color", &Renderer::color).Field("blend", &Renderer::blend).Field("renderQueue", &Renderer::renderQueue);
}

Roster<Renderer>& Renderer::Enabled() { return *renderers; }

void Renderer::OnEnable() { renderers->Join(this); }

void Renderer::OnDisable() { renderers->Leave(this); }

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
  schema.Base<Renderer>()
      .Field("mesh", &MeshRenderer::mesh)
      .Field("flash", &MeshRenderer::flash)
      .Field("castsShadow", &MeshRenderer::castsShadow);
}

void MeshRenderer::AddTo(DrawList& list) const {
  // Alpha hides only blended meshes; an opaque one with alpha 0 is still listed.
  if (mesh.empty() || (blend != Blend::Opaque && color.a <= 0)) return;
  list.meshes.push_back({mesh, GetObject().WorldMatrix(), color, flash, blend, renderQueue, castsShadow});
}

}  // namespace engine
