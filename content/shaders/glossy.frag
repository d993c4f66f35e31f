#include "frame.glsl"

uniform highp sampler2DShadow uShadowMap;

in vec3 vNormal;
in vec4 vColor;
in vec3 vBase;
in vec4 vShadow;
out vec4 oColor;

void main() {
  const float kGlint = 0.2;
  vec3 normal = normalize(vNormal);
  vec3 toEye = ToEye();
  float sun = textureProj(uShadowMap, vShadow);
  float glint = smoothstep(0.97, 0.998, dot(normal, normalize(uToKey.xyz + toEye))) * sun * kGlint;
  float edge = 1.0 - max(dot(normal, toEye), 0.0);
  vec3 gloss = glint + uRim.rgb * (edge * edge * max(normal.y + 0.35, 0.0));
  oColor = vec4(vBase + vColor.rgb * uKey.rgb * (KeyShare(normal) * sun) + gloss * vColor.a, 1.0);
}
