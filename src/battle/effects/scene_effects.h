#pragma once

#include "engine/particles/particle_system.h"
#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace engine {
class ClipPlayer;
class Light;
}  // namespace engine

namespace game {

/// Keeps a fire's light flickering.
class LightAnimaton : public Component {
 public:
  static void Describe(Schema<LightAnimaton>& schema);

 private:
  void OnFrame() override;

  Ref<engine::ClipPlayer> lightAnimation;
};

/// A lamp that starts dark: it puts out the light on its object and keeps the brightness it was given.
class LightTransient : public Component {
 public:
  /// Lights nothing; the lamp stays as it is.
  void Play() {}

 private:
  void OnFirstFrame() override;

  Ref<engine::Light> _light;
  float _baseIntensity = 0;
};

/// A twelve-minute cycle in equal quarters: clear, rain, clear, snow.
class WeatherControl : public Component {
 public:
  static void Describe(Schema<WeatherControl>& schema);

 private:
  void OnCreate() override;
  void OnFirstFrame() override { time = 0; }
  void OnFrame() override;

  Ref<engine::ParticleSystem> rain, snow;
  float time = 0;
};

/// A sprite that fades with the angle between the camera and another object.
class DotProductAlpha : public Component {
 public:
  static void Describe(Schema<DotProductAlpha>& schema);

 private:
  void OnFrame() override;

  Ref<Object> _comparedObject;
  float power = 0.5f;
  float _offset = 0;
  engine::Curve _alphaCurve;
};

/// Clears its object's trail when disabled, so that a pooled object does not streak to its next place.
class TrailReseter : public Component {
  void OnDisable() override;
};

/// Sets off one effect ("let off fireworks") and removes itself.
class FangLiHua : public Component {
 public:
  static void Describe(Schema<FangLiHua>& schema) { schema.Field("effect", &FangLiHua::effect); }

 private:
  void OnFirstFrame() override;

  Ref<Object> effect;
};

/// Marks what walks into its trigger as free to die ("unlock dying").
class JieSuoDie : public Component {
  void OnCreate() override;
};

/// The turrets' auras ("exhausts"), one for each level.
class weiqis : public Component {
 public:
  static inline Ref<weiqis> instance;

  static void Describe(Schema<weiqis>& schema) { schema.Field("weiqiss", &weiqis::weiqiss); }

  std::vector<Ref<engine::ParticleSystem>> weiqiss;

 private:
  void OnFirstFrame() override { instance = this; }
};

/// Names the colours of an effect's particle systems, for whoever tunes it.
class particleColorChangerMaster : public Component {
 public:
  struct colorChange {
    static void Describe(Schema<colorChange>& schema);

    std::string Name;
    std::vector<Ref<engine::ParticleSystem>> colored_ParticleSystem;
    engine::Gradient Gradient_custom;
  };

  static void Describe(Schema<particleColorChangerMaster>& schema);

  /// Switches the object off after 15 seconds.
  Routine hide();

  float Speed_custom = 1;
  std::vector<colorChange> colorChangeList;
  bool applyChanges = false;
  bool Keep_applyChanges = false;
};

}  // namespace game
