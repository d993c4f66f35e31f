#pragma once

#include "engine/render/ambience.h"
#include "engine/scene/component.h"
#include "engine/scene/roster.h"

namespace engine {

/// A lamp. The first directional one is the main light, shining along its object's z axis; of the point lights, the
/// first two that shine are drawn.
class Light : public Component {
 public:
  enum class Type { Directional, Point };

  static void Describe(Schema<Light>& schema);
  static Roster<Light>& Enabled();

  Type type = Type::Directional;
  Color color = kWhite;
  float intensity = 1;
  /// How far a point light reaches.
  float range = 10;
  /// Only the main light can cast them.
  bool shadows = true;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Sets the ambient light and the haze while it is enabled, so that each map brings its own.
class Atmosphere : public Component, public Ambience {
 public:
  static void Describe(Schema<Atmosphere>& schema);
  /// That of the one enabled last, or the defaults.
  static Ambience Current();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
