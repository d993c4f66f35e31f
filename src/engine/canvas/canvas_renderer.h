#pragma once

#include <map>
#include <optional>

#include "engine/canvas/painter.h"
#include "engine/canvas/sprite.h"
#include "engine/render/gl.h"

namespace engine {

/// Draws what a painter gathered over what the bound framebuffer holds. Needs a current GL context while it lives.
class CanvasRenderer {
 public:
  /// `viewport` is where the screen lies in the framebuffer, from its bottom left.
  void Draw(const Painter& painter, PixelRect viewport);
  /// Makes the program of every kind of paint now, as drawing each would; throws as `gl::Program` does.
  void MakeEveryProgram();

 private:
  struct Page {
    gl::Texture texture;
    int framesUnused = 0;
  };

  void SetUpState(PixelRect viewport);
  void Upload(const std::vector<CanvasBatch>& batches);
  void UsePaint(const Paint& paint, PixelRect viewport);
  const gl::Program& ProgramFor(Paint::Kind kind);
  const gl::Texture& PageTexture(int page);
  const gl::Texture& GlyphTexture();

  gl::VertexArray _layout;
  gl::Buffer _buffer;
  std::vector<CanvasVertex> _vertices;
  /// Programs and textures are made on first use, which keeps the first frame quick.
  std::map<std::string_view, gl::Program> _programs;
  std::map<int, Page> _pages;
  PageDetail _detail = PageDetail::Full;
  std::optional<gl::Texture> _glyphs;
};

}  // namespace engine
