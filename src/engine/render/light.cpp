/*
 * Keeps the enabled lights and atmospheres in two file-wide rosters, which the enable and disable
 * hooks join and leave in pairs. Light hands out its roster as it is, while Atmosphere boils its
 * own down to one Ambience by value.
 */
#include "engine/render/light.h"

#include "engine/base/static.h"

namespace engine {
namespace {

Static<Roster<Light>> lights;
Static<Roster<Atmosphere>> atmospheres;

}  // namespace

void Light::Describe(Schema<Light>& schema) {
  schema.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows);
}

Roster<Light>& Light::Enabled() { return *lights; }

void Light::OnEnable() { lights->Join(this); }

void Light::OnDisable() { lights->Leave(this); }

void Atmosphere::Describe(Schema<Atmosphere>& schema) {
  schema.Field("sky", &Atmosphere::sky)
      .Field("bounce", &Atmosphere::bounce)
      .Field("rim", &Atmosphere::rim)
      .Field("keyFilter", &Atmosphere::keyFilter)
      .Field("shade", &Atmosphere::shade)
      .Field("haze", &Atmosphere::haze)
      .Field("hazeRange", &Atmosphere::hazeRange);
}

Ambience Atmosphere::Current() {
  Ambience current;
  // Each visit overwrites the one before, so the last visited wins outright and nothing is mixed.
  // With an empty roster the default values stand.
  atmospheres->ForEach([&](const Ambience& each) { current = each; });
  return current;
}

void Atmosphere::OnEnable() { atmospheres->Join(this); }

void Atmosphere::OnDisable() { atmospheres->Leave(this); }

}  // namespace engine
