#pragma once

#include "engine/render/capture.h"
#include "engine/window/window.h"

namespace engine {

class Engine;
class Sprite;

/// Shows the running game: the window, and the frame that is drawn for it. One exists at a time.
class Display {
 public:
  /// Throws as `Window` does.
  explicit Display(const Window::Options& options);
  ~Display();

  /// Steps and draws frames, passing on input, pauses and resumes, until the player quits; then quits the engine.
  void Run(Engine& engine);

  /// Draws the scene as it stands and waits until that is done, without showing it.
  void Draw();
  /// The same, and returns what the window would show: the picture on its backdrop.
  Bitmap Capture();
  Bitmap Capture(const Camera& camera);
  /// How many triangles of meshes the main camera last drew.
  int TriangleCount() const;

  void SetIcon(const Sprite& icon);

 private:
  friend const gl::Texture* CameraTexture(const Camera& camera);

  struct Painters;

  void DrawCameraTextures();
  void DrawFrame();
  void Show();

  Window _window;
  /// After the window, whose context it needs to its end.
  std::unique_ptr<Painters> _painters;
};

}  // namespace engine
