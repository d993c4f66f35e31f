// The start of every vertex shader that draws meshes.
#include "frame.glsl"

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormal;
layout(location = 2) in vec4 aColor;  // alpha is the glow
layout(location = 3) in mat3x4 aPlacementRows;
layout(location = 6) in vec4 aTint;
layout(location = 7) in vec4 aFlash;

vec4 WorldPosition() { return vec4(vec4(aPosition, 1.0) * aPlacementRows, 1.0); }
vec3 WorldNormal() { return normalize(vec4(aNormal.xyz, 0.0) * aPlacementRows); }

vec4 ShadowPlace(vec4 world, vec3 normal) {
  const float kClearance = 0.07;
  vec4 clip = uShadowProjection * (world + vec4(normal * kClearance, 0.0));
  return vec4((clip.xyz + clip.w) * 0.5, clip.w);
}

vec3 Lamps(vec3 world, vec3 normal) {
  vec3 light = vec3(0.0);
  for (int i = 0; i < 2; ++i) {
    vec3 way = uLampPlaces[i].xyz - world;
    float gap = max(length(way), 0.001);
    light += uLampColors[i].rgb * max(1.0 - gap / uLampPlaces[i].w, 0.0) * max(dot(normal, way) / gap, 0.0);
  }
  return light;
}

// Flash and haze as one coat: the final colour is lit * a + rgb.
vec4 Coat(vec3 world) {
  float haze = uHaze.a * smoothstep(uHazeRange.x, uHazeRange.y, distance(world, uEye.xyz));
  return vec4(mix(aFlash.rgb * aFlash.a, uHaze.rgb, haze), (1.0 - aFlash.a) * (1.0 - haze));
}
