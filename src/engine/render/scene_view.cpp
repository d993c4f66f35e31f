#include "engine/render/scene_view.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

void AddLights(DrawList& list) {
  bool keyFound = false;
  Light::Enabled().ForEach([&](const Light& light) {
    const Color color = light.color * light.intensity;
    if (light.type == Light::Type::Point) {
      if (light.intensity > 0 && light.range > 0) {
        list.pointLights.push_back({light.Position(), light.range, color});
      }
    } else if (!std::exchange(keyFound, true)) {
      list.keyDirection = light.GetObject().Forward();
      list.keyColor = color;
      list.shadows = light.shadows;
    }
  });
}

/// A camera with a texture shows one thing on its own, so it brings a lamp over its shoulder in place of the map's.
void AddStudioLight(DrawList& list) {
  list.keyDirection = Normalized(list.view.forward + list.view.right * 0.7f - list.view.up);
}

}  // namespace

DrawList CollectView(const Camera& camera) {
  const Object& eye = camera.GetObject();
  DrawList list{
      .view = {camera.ProjectionMatrix() * camera.ViewMatrix(), eye.Position(), eye.Right(), eye.Up(), eye.Forward()},
      .background = camera.background};
  if (camera.textureSize == Vec2(0)) {
    list.ambience = Atmosphere::Current();
    // Beyond the edge of a map there is only its haze.
    if (list.ambience.haze.a > 0) list.background = list.ambience.haze.WithAlpha(camera.background.a);
    AddLights(list);
  } else {
    AddStudioLight(list);
  }
  Renderer::Enabled().ForEach([&](const Renderer& renderer) { renderer.AddTo(list); });
  return list;
}

}  // namespace engine
