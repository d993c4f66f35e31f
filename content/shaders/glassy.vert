// Ice, shields and other see-through meshes: clearest where they face the eye.
#include "mesh_inputs.glsl"

uniform float uCover;  // 0 adds light, 1 covers what is behind

out vec4 vColor;

void main() {
  vec4 world = WorldPosition();
  vec3 normal = WorldNormal();
  float edge = 1.0 - max(dot(normal, normalize(uEye.xyz - world.xyz)), 0.0);
  vec3 light = mix(Ambient(normal) + uKey.rgb * KeyShare(normal), vec3(1.0), aColor.a);
  float alpha = min(aTint.a * (0.7 + 2.0 * edge * edge), 1.0);
  vec3 color = mix(aColor.rgb * aTint.rgb * light, vec3(1.0), edge * edge * 0.7);
  vColor = vec4(mix(color, aFlash.rgb, aFlash.a), uCover) * alpha;
  gl_Position = uViewProjection * world;
}
