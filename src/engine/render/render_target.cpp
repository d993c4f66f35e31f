/*
 * Builds the framebuffers for a two-stage picture and moves pixels between them. BeginDraft comes
 * first and BeginFinal second: the latter resolves any multisampled draft, then draws into the
 * final colour texture with the draft bound for reading. The stages need separate colour textures,
 * because OpenGL leaves reading a texture while drawing into it undefined.
 */
#include "engine/render/render_target.h"

#include <algorithm>

namespace engine::gl {
namespace {

void Attach(const Renderbuffer& buffer, GLenum attachment, GLenum format, PixelSize size, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
  // Zero samples gives ordinary storage, which the depth buffer shared with the single-sampled
  // textures needs.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
}

void Blit(GLuint from, PixelSize size, GLuint to, PixelRect area, GLbitfield buffers = GL_COLOR_BUFFER_BIT) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Nearest filtering is the only kind OpenGL allows when depth is copied.
  glBlitFramebuffer(0, 0, size.width, size.height, area.x, area.y, area.x + area.width, area.y + area.height, buffers,
                    GL_NEAREST);
}

}  // namespace

RenderTarget::RenderTarget(PixelSize size, int samples)
    : _samples(samples), _draft(size, GL_RGBA8), _color(size, GL_RGBA8) {
  glBindFramebuffer(GL_FRAMEBUFFER, _frame.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Id(), 0);
  Attach(_depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _draftFrame.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _draft.Id(), 0);
  // Both frames share one depth buffer, so the final stage finds the draft's depths without a
  // copy. Clearing depth between the stages would lose them.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth.Id());
  if (samples <= 1) return;

  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  // Asking for more samples than the driver offers would be an error. Only the storage is limited;
  // Samples still reports the number requested.
  samples = std::min(samples, mostSamples);
  _multisampled.emplace();
  glBindFramebuffer(GL_FRAMEBUFFER, _multisampled->frame.Id());
  Attach(_multisampled->color, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
  Attach(_multisampled->depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
}

void RenderTarget::BeginDraft() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _multisampled ? _multisampled->frame.Id() : _draftFrame.Id());
  glViewport(0, 0, Size().width, Size().height);
}

void RenderTarget::BeginFinal() const {
  if (_multisampled) {
    // OpenGL ES resolves multisampled pixels only between equal rectangles and matching formats,
    // hence the full size here and the same formats in the constructor. Depth goes along because
    // the final frame uses the buffer it lands in.
    Blit(_multisampled->frame.Id(), Size(), _draftFrame.Id(), {0, 0, Size().width, Size().height},
         GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Also undoes the separate read and draw bindings that the copy left. The viewport is still the
  // one BeginDraft set.
  glBindFramebuffer(GL_FRAMEBUFFER, _frame.Id());
  _draft.Bind();
}

void RenderTarget::CopyToWindow(PixelRect area) const { Blit(_frame.Id(), Size(), 0, area); }

Bitmap RenderTarget::Read() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _frame.Id());
  return ReadPixels({0, 0, Size().width, Size().height});
}

}  // namespace engine::gl
