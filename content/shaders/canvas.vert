layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uvIn;
layout(location = 2) in vec4 colorIn;
layout(location = 3) in vec2 shadingIn;

// The screen's size in canvas units, and the pixels to a unit.
uniform vec3 screen;

out vec2 uv;
out vec4 color;
flat out vec2 shading;

void main() {
  uv = uvIn;
  color = colorIn;
  shading = vec2(shadingIn.x, shadingIn.y * screen.z);
  gl_Position = vec4(position / screen.xy * 2.0 - 1.0, 0.0, 1.0);
}
