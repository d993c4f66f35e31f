// Robots, zombies and whatever else moves: lit per pixel, so that bevels catch the light.
#include "mesh_inputs.glsl"

out vec3 vNormal;
out vec4 vColor;  // alpha is the strength of the gloss
out vec3 vBase;
out vec4 vShadow;

void main() {
  vec4 world = WorldPosition();
  vec3 normal = WorldNormal();
  vec4 coat = Coat(world.xyz);
  vec3 color = aColor.rgb * aTint.rgb * coat.a;
  float lit = 1.0 - aColor.a;
  // Figures are seen from the side that the sun only grazes, so upright faces get a little light from the camera.
  float fill = 0.3 * max(dot(normal, ToEye()), 0.0) * (1.0 - max(normal.y, KeyShare(normal) * 0.7));
  vNormal = normal;
  vColor = vec4(color, coat.a) * lit;
  vBase = coat.rgb + color * (aColor.a + lit * (Ambient(normal) + fill + Lamps(world.xyz, normal)));
  vShadow = ShadowPlace(world, normal);
  gl_Position = uViewProjection * world;
}
