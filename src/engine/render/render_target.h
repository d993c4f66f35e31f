#pragma once

#include <optional>

#include "engine/render/gl.h"

namespace engine::gl {

/// A colour texture with a depth and stencil buffer to draw into, optionally multisampled.
class RenderTarget {
 public:
  explicit RenderTarget(PixelSize size, int samples = 0);

  /// Directs drawing here, over the whole target.
  void Bind() const;
  /// Brings what was drawn into `Color()`, and directs further drawing there without multisampling.
  void Resolve() const;
  /// Copies the resolved picture to `area` of the window.
  void CopyToWindow(PixelRect area) const;
  /// The resolved picture.
  Bitmap Read() const;

  /// Its bottom row lies at v = 0.
  const Texture& Color() const { return _color; }
  PixelSize Size() const { return _color.Size(); }
  int Samples() const { return _samples; }

 private:
  struct Multisampled {
    Framebuffer frame;
    Renderbuffer color;
    Renderbuffer depth;
  };

  int _samples;
  Texture _color;
  Renderbuffer _depth;
  Framebuffer _frame;
  std::optional<Multisampled> _multisampled;
};

}  // namespace engine::gl
