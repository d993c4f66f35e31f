// What every draw of one camera shares. It mirrors FrameUniforms in world_painter.cpp.
layout(std140) uniform Frame {
  mat4 uViewProjection;
  mat4 uShadowProjection;
  vec4 uEye;
  vec4 uToKey;
  vec4 uKey, uSky, uBounce, uRim, uHaze;
  vec4 uShade;  // its alpha is the alpha that scenery leaves in the draft
  vec4 uHazeRange;
  vec4 uLampPlaces[2];  // w is the range
  vec4 uLampColors[2];
};

// The light that does not come from the main lamp.
vec3 Ambient(vec3 normal) { return mix(uBounce.rgb, uSky.rgb, normal.y * 0.5 + 0.5); }

// Towards the camera, taken to be the same all over the picture.
vec3 ToEye() { return -vec3(uViewProjection[0].w, uViewProjection[1].w, uViewProjection[2].w); }

// Wraps a little round the form, which keeps toy shapes soft.
float KeyShare(vec3 normal) { return smoothstep(-0.15, 0.95, dot(normal, uToKey.xyz)); }
