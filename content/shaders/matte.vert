// Scenery: lit per vertex, once in the sun and once out of it.
#include "mesh_inputs.glsl"

out vec3 vShaded;
out vec3 vSunlight;
out vec4 vShadow;

void main() {
  vec4 world = WorldPosition();
  vec3 normal = WorldNormal();
  vec4 coat = Coat(world.xyz);
  vec3 color = aColor.rgb * aTint.rgb * coat.a;
  vShaded = coat.rgb + color * mix(Ambient(normal) + Lamps(world.xyz, normal), vec3(1.0), aColor.a);
  vSunlight = color * uKey.rgb * KeyShare(normal) * (1.0 - aColor.a);
  vShadow = ShadowPlace(world, normal);
  gl_Position = uViewProjection * world;
}
