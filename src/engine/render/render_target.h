#pragma once

#include <optional>

#include "engine/render/gl.h"

namespace engine::gl {

/// A picture that is made in two stages: a draft, optionally multisampled, and the final picture, which may read the
/// draft and goes on with its depths.
class RenderTarget {
 public:
  explicit RenderTarget(PixelSize size, int samples = 0);

  /// Directs drawing into the draft.
  void BeginDraft() const;
  /// Binds the finished draft as texture 0, and directs drawing into the final picture.
  void BeginFinal() const;
  /// Copies the final picture to `area` of the window.
  void CopyToWindow(PixelRect area) const;
  /// The final picture.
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
  Texture _draft;
  Texture _color;
  Renderbuffer _depth;
  Framebuffer _draftFrame;
  Framebuffer _frame;
  std::optional<Multisampled> _multisampled;
};

}  // namespace engine::gl
