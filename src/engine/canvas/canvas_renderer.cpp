/*
 * Copies the painter's batches into one vertex buffer and draws them with one call each, in the
 * painter's order, so that later ones blend over earlier ones. Draw first settles the page detail
 * and ages the page cache, then sets the shared state, uploads, and picks program, texture and
 * scissor for each batch. Programs, pages and the glyph sheet are made on first use and kept, but
 * only pages are dropped again.
 */
#include "engine/canvas/canvas_renderer.h"

#include "engine/canvas/font.h"
#include "engine/canvas/sprite.h"
#include "engine/input/input.h"

namespace engine {
namespace {

/// A page that was not drawn for this long gives its memory back.
constexpr int kPageLifeFrames = 600;
/// Up to this many pixels to a unit, the pages' full size would never be sampled.
constexpr float kHalfDetailScale = 0.58f;

void SetClip(const std::optional<Rect>& clip, PixelRect viewport) {
  // The scissor test stays on between draw calls, so a batch without a clip has to turn off what
  // the one before it left.
  if (!clip) return glDisable(GL_SCISSOR_TEST);
  const Vec2 scale = Vec2(viewport.width, viewport.height) / kScreenSize;
  const Rect area = Intersection(*clip, {Vec2(0), kScreenSize});
  // Rounding both edges, not the size, lets clips that share an edge meet on the same pixel. At
  // 0.4 pixels to a unit, a clip from 10 to 31 covers pixels 4 to 12.
  const glm::ivec2 min = glm::round(area.min * scale);
  const glm::ivec2 max = glm::round(area.Max() * scale);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x + min.x, viewport.y + min.y, max.x - min.x, max.y - min.y);
}

// The views point at string literals, so the program map can keep them as keys without owning the
// text.
std::string_view ShaderVariant(Paint::Kind kind) {
  if (kind == Paint::Kind::Solid) return "";
  return kind == Paint::Kind::Glyphs ? "#define GLYPHS\n" : "#define PICTURE\n";
}

}  // namespace

void CanvasRenderer::Draw(const Painter& painter, PixelRect viewport) {
  const PageDetail detail = viewport.width <= kScreenSize.x * kHalfDetailScale ? PageDetail::Half : PageDetail::Full;
  // Pages loaded at the other detail are all dropped, and load again when next painted.
  if (std::exchange(_detail, detail) != detail) _pages.clear();
  // Ageing comes before the early return, so pages also expire while nothing is painted.
  // PageTexture sets the count back to 0, so a page goes at the start of the 601st draw after its
  // last use.
  for (auto& page : _pages) ++page.second.framesUnused;
  std::erase_if(_pages, [](const auto& page) { return page.second.framesUnused > kPageLifeFrames; });
  if (painter.Batches().empty()) return;

  SetUpState(viewport);
  Upload(painter.Batches());
  // The batches lie end to end in the buffer: after batches of 6 and 12 vertices, the third starts
  // at 18.
  GLint first = 0;
  for (const CanvasBatch& batch : painter.Batches()) {
    UsePaint(batch.paint, viewport);
    SetClip(batch.clip, viewport);
    glDrawArrays(GL_TRIANGLES, first, GLsizei(batch.vertices.size()));
    first += GLint(batch.vertices.size());
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void CanvasRenderer::SetUpState(PixelRect viewport) {
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source factor of one expects shader colours that are already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void CanvasRenderer::Upload(const std::vector<CanvasBatch>& batches) {
  _vertices.clear();
  for (const CanvasBatch& batch : batches)
    _vertices.insert(_vertices.end(), batch.vertices.begin(), batch.vertices.end());
  glBindVertexArray(_layout.Id());
  _buffer.Fill<CanvasVertex>(GL_ARRAY_BUFFER, _vertices);
  gl::SetAttribute(0, 2, GL_FLOAT, sizeof(CanvasVertex), offsetof(CanvasVertex, position));
  gl::SetAttribute(1, 2, GL_FLOAT, sizeof(CanvasVertex), offsetof(CanvasVertex, uv));
  gl::SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(CanvasVertex), offsetof(CanvasVertex, color));
  gl::SetAttribute(3, 2, GL_FLOAT, sizeof(CanvasVertex), offsetof(CanvasVertex, shading));
}

const gl::Program& CanvasRenderer::ProgramFor(Paint::Kind kind) {
  const std::string_view variant = ShaderVariant(kind);
  // A program is built only for a variant not yet in the map. Picture and Texture have the same
  // variant and so share one program.
  return _programs.try_emplace(variant, "canvas", std::string(variant)).first->second;
}

void CanvasRenderer::MakeEveryProgram() {
  for (const Paint::Kind kind : {Paint::Kind::Solid, Paint::Kind::Picture, Paint::Kind::Glyphs, Paint::Kind::Texture}) {
    ProgramFor(kind);
  }
}

void CanvasRenderer::UsePaint(const Paint& paint, PixelRect viewport) {
  const gl::Program& program = ProgramFor(paint.kind);
  program.Use();
  glUniform3f(program.Uniform("screen"), kScreenSize.x, kScreenSize.y, viewport.width / kScreenSize.x);
  if (paint.kind == Paint::Kind::Picture) PageTexture(paint.page).Bind();
  if (paint.kind == Paint::Kind::Glyphs) GlyphTexture().Bind();
  if (paint.kind == Paint::Kind::Texture) paint.texture->Bind();
}

const gl::Texture& CanvasRenderer::PageTexture(int page) {
  auto found = _pages.find(page);
  if (found == _pages.end()) {
    // At half detail the largest level is left out, so the chain is one shorter.
    const int mipLevels = kPictureMipLevels - (_detail == PageDetail::Half ? 1 : 0);
    found = _pages.emplace(page, Page{gl::Texture(LoadPicturePage(page, _detail), mipLevels)}).first;
  }
  found->second.framesUnused = 0;
  return found->second.texture;
}

const gl::Texture& CanvasRenderer::GlyphTexture() {
  if (!_glyphs) {
    const GlyphSheet sheet = GlyphSheet::Load();
    _glyphs.emplace(PixelSize{sheet.width, sheet.height}, GL_R8);
    _glyphs->Upload({0, 0, sheet.width, sheet.height}, GL_RED, sheet.distances.data());
  }
  return *_glyphs;
}

}  // namespace engine
