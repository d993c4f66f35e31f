#include "frame.glsl"

uniform highp sampler2DShadow uShadowMap;

in vec3 vShaded;
in vec3 vSunlight;
in vec4 vShadow;
out vec4 oColor;

void main() { oColor = vec4(vShaded + vSunlight * textureProj(uShadowMap, vShadow), uShade.a); }
