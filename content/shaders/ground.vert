// The ground shows its picture as painted; only the shadows of moving things and the haze are added.
#include "mesh_inputs.glsl"

uniform vec4 uArea;  // the picture's corner and size

out vec2 vUv;
out float vHaze;
out vec4 vShadow;

void main() {
  vec4 world = WorldPosition();
  vUv = (aPosition.xz - uArea.xy) / uArea.zw;
  vHaze = 1.0 - Coat(world.xyz).a;
  vShadow = ShadowPlace(world, vec3(0.0, -1.0, 0.0));
  gl_Position = uViewProjection * world;
}
