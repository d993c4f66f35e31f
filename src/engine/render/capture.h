#pragma once

#include "engine/render/bitmap.h"

namespace engine {

class Camera;

namespace gl {
class Texture;
}

// These draw the scene as it stands. Both give nothing while the game runs without a display.

/// The screen at its size in pixels, the canvas included.
std::optional<Bitmap> CaptureScreen();
/// One camera's view at the screen's size in pixels. Its background keeps its alpha.
std::optional<Bitmap> CaptureCamera(const Camera& camera);

/// What a camera with a `textureSize` saw when the screen was last drawn; null if it has drawn nothing.
const gl::Texture* CameraTexture(const Camera& camera);

}  // namespace engine
