#include "frame.glsl"

uniform sampler2D uPicture;
uniform highp sampler2DShadow uShadowMap;

in vec2 vUv;
in float vHaze;
in vec4 vShadow;
out vec4 oColor;

void main() {
  vec3 color = texture(uPicture, vUv).rgb * mix(uShade.rgb, vec3(1.0), textureProj(uShadowMap, vShadow));
  oColor = vec4(mix(color, uHaze.rgb, vHaze), uShade.a);
}
