// Copies the draft, drawing a dark line just outside whatever left alpha in it.
uniform sampler2D uDraft;
uniform vec2 uReach;
uniform float uLeastAlpha;

in vec2 vUv;
out vec4 oColor;

void main() {
  const vec3 kInk = vec3(0.11, 0.09, 0.22);
  vec4 here = texelFetch(uDraft, ivec2(gl_FragCoord.xy), 0);
  vec2 across = vec2(uReach.x, -uReach.y);
  float around = texture(uDraft, vUv + uReach).a + texture(uDraft, vUv - uReach).a + texture(uDraft, vUv + across).a +
                 texture(uDraft, vUv - across).a;
  float ink = min(around, 1.0) * (1.0 - here.a) * 0.92;
  oColor = vec4(mix(here.rgb, kInk, ink), max(here.a + ink, uLeastAlpha));
}
