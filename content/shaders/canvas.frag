uniform sampler2D picture;

in vec2 uv;
in vec4 color;
flat in vec2 shading;

out vec4 result;

void main() {
#if defined(GLYPHS)
  result = color * clamp((texture(picture, uv).r - shading.x) * shading.y + 0.5, 0.0, 1.0);
#elif defined(PICTURE)
  // The bias prefers the sharper of two mipmaps.
  vec4 texel = texture(picture, uv, -0.25);
  result = color * vec4(mix(vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), texel.rgb, shading.x), texel.a);
#else
  result = color;
#endif
}
