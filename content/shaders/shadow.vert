#include "mesh_inputs.glsl"

void main() { gl_Position = uShadowProjection * WorldPosition(); }
