/*
 * Turns a draw list into a finished picture on the target. Meshes are first culled and sorted into
 * `_items`, then the uniforms, instances and quads are uploaded, and the passes after that draw
 * from those buffers. Instance data lies in the order of `_items`, so an index into one is an
 * index into the other, and nothing may reorder the items between the upload and the last pass.
 * Shadows come first because the mesh programs are given the map; blended layers come last because
 * they go over the inked picture.
 */
#include "engine/render/world_painter.h"

#include <glm/matrix.hpp>
#include <tuple>

#include "engine/canvas/sprite.h"
#include "engine/render/quality.h"

namespace engine {
namespace {

constexpr int kShadowUnit = 1;
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr int kTrianglesPerFlush = 5000;
// Gives a line of one pixel up to a height of 960, and 2.25 pixels at 2160.
constexpr float kInkShareOfHeight = 1.f / 960;
/// A light closer to the horizon than this would stretch shadows without end.
constexpr float kLowestShadowLight = 0.1f;
/// The shadow map's size as a share of the screen's, by `ShadowResolution`.
constexpr float kShadowMapShare[] = {0.45f, 0.7f, 1.2f};

/// The `Frame` block of shaders/frame.glsl.
struct FrameUniforms {
  // The struct is uploaded byte for byte, so the order and padding of its members must match the
  // shader's block.
  Mat4 viewProjection;
  Mat4 shadowProjection;
  Vec4 eye;
  Vec4 toKey;
  Color key, sky, bounce, rim, haze, shade;
  Vec4 hazeRange;
  std::array<Vec4, DrawList::kMostPointLights> lampPlaces;
  std::array<Color, DrawList::kMostPointLights> lampColors;
};

/// The per-instance inputs of shaders/mesh_inputs.glsl.
struct Instance {
  // Three rows are enough, as the fourth row of a placement is 0, 0, 0, 1. `DrawBatch` walks this
  // struct in steps of one Vec4, so it must stay a whole number of them.
  std::array<Vec4, 3> placementRows;
  Color tint;
  Color flash;
};

/// The draft's alpha marks the figures to ink round, unless the picture needs it to show where anything is at all.
bool IsCutOut(const DrawList& list) { return list.background.a < 1; }

bool CastsShadows(const DrawList& list) {
  // The direction is the way the light travels, so y is negative for light from above. The limit
  // also keeps `ShadowMap::Projection` from dividing by zero.
  return list.shadows && Quality().shadows != ShadowQuality::Disable && list.keyDirection.y < -kLowestShadowLight;
}

/// Whether a ball reaches into the sides of the view.
bool IsInView(const Mat4& clipRows, Vec3 centre, float radius) {
  // A point is inside when -w <= x <= w and -w <= y <= w, so the sums and differences of the
  // matrix rows are the four side planes. The near and far planes are not tested.
  for (const Vec4 plane :
       {clipRows[3] + clipRows[0], clipRows[3] - clipRows[0], clipRows[3] + clipRows[1], clipRows[3] - clipRows[1]}) {
    // The planes are not normalised, so the radius is scaled by the length of the plane's normal
    // instead.
    if (glm::dot(plane, Vec4(centre, 1)) < -radius * glm::length(Vec3(plane))) return false;
  }
  return true;
}

void SetEnabled(std::initializer_list<GLenum> features, bool enabled) {
  for (const GLenum feature : features) enabled ? glEnable(feature) : glDisable(feature);
}

}  // namespace

// The mesh programs stand in the order of `Finish`, which indexes them.
WorldPainter::WorldPainter()
    : _meshPrograms{gl::Program("ground"), gl::Program("matte"), gl::Program("glossy"), gl::Program("glassy")},
      _shadowProgram("shadow"),
      _inkProgram("ink"),
      _quadProgram("quad") {
  for (const gl::Program& program : _meshPrograms) {
    program.Use();
    glUniform1i(program.Uniform("uShadowMap"), kShadowUnit);
  }
  // The layout remembers which buffer was bound as each attribute was set, so the buffer has to be
  // bound first.
  glBindVertexArray(_quadLayout.Id());
  glBindBuffer(GL_ARRAY_BUFFER, _quadVertices.Id());
  gl::SetAttribute(0, 3, GL_FLOAT, sizeof(QuadVertex), offsetof(QuadVertex, position));
  gl::SetAttribute(1, 2, GL_FLOAT, sizeof(QuadVertex), offsetof(QuadVertex, uv));
  gl::SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), offsetof(QuadVertex, color));
  glBindVertexArray(0);
}

void WorldPainter::Draw(const DrawList& list, const gl::RenderTarget& target) {
  Gather(list);
  Upload(list);
  SetEnabled({GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST}, false);
  SetEnabled({GL_DEPTH_TEST, GL_CULL_FACE}, true);
  glFrontFace(GL_CW);
  // Depth clears obey this mask, so it must be on before the shadow map and the draft are cleared.
  glDepthMask(GL_TRUE);
  DrawShadows(target.Size());

  target.BeginDraft();
  const Color background = list.background;
  // The colour is premultiplied by its alpha, as the blending later expects. Behind an opaque
  // background the alpha is cleared to 0, which sets the empty parts of the draft apart from the
  // figures.
  glClearColor(background.r * background.a, background.g * background.a, background.b * background.a,
               IsCutOut(list) ? background.a : 0);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  DrawOpaque();
  DrawInk(list, target);
  DrawBlended(list);

  SetEnabled({GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE}, false);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void WorldPainter::Gather(const DrawList& list) {
  // The matrix is stored by columns; transposed, its rows can be read by index.
  const Mat4 clipRows = glm::transpose(list.view.viewProjection);
  const bool shadows = CastsShadows(list);
  _items.clear();
  _triangleCount = 0;
  for (const MeshDraw& draw : list.meshes) {
    const GpuMesh* mesh = _meshes.Find(draw.mesh);
    if (!mesh) continue;
    const Mat4& placement = draw.placement;
    const Vec3 centre = placement * Vec4(mesh->bounds.center, 1);
    // The ball has to hold the mesh under uneven scaling, so the longest axis counts: scales of 1,
    // 1 and 3 triple the radius.
    const float scale = std::max({glm::length(placement[0]), glm::length(placement[1]), glm::length(placement[2])});
    const float radius = scale * glm::length(mesh->bounds.size) / 2;
    const float depth = glm::dot(centre - list.view.position, list.view.forward);
    const bool opaque = draw.blend == Blend::Opaque;
    const bool casts = shadows && opaque && draw.castsShadow && depth < Quality().shadowDistance;
    // A caster just out of view may still throw its shadow in, about as far as it is high.
    if (radius == 0 || !IsInView(clipRows, centre, radius + (casts ? std::abs(centre.y) : 0))) continue;
    const Finish finish = !opaque ? kGlassy : mesh->picture ? kPainted : mesh->matte ? kMatte : kGlossy;
    _items.push_back({&draw, mesh, finish, casts, depth});
    _triangleCount += mesh->indexCount / 3;
  }
  // Equal meshes end up side by side for `DrawBatch`, casters apart from the rest. Glassy items
  // come last, which lets `DrawOpaque` stop at the first of them.
  std::ranges::stable_sort(_items, {},
                           [](const Item& item) { return std::tuple(item.finish, item.draw->mesh, item.castsShadow); });
}

void WorldPainter::Upload(const DrawList& list) {
  const Ambience& air = list.ambience;
  FrameUniforms frame{
      .viewProjection = list.view.viewProjection,
      .shadowProjection = CastsShadows(list) ? ShadowMap::Projection(list.view, list.keyDirection) : Mat4(1),
      .eye = Vec4(list.view.position, 1),
      .toKey = Vec4(-list.keyDirection, 0),
      .key = list.keyColor * air.keyFilter,
      .sky = air.sky,
      .bounce = air.bounce,
      .rim = air.rim,
      .haze = air.haze,
      .shade = air.shade.WithAlpha(IsCutOut(list) ? 1 : 0),
      .hazeRange = Vec4(air.hazeRange, 0, 0)};
  // The block has a fixed number of lamps: spare places get a default light, and lights beyond the
  // limit are dropped.
  for (size_t i = 0; i < DrawList::kMostPointLights; ++i) {
    const PointLight lamp = i < list.pointLights.size() ? list.pointLights[i] : PointLight();
    frame.lampPlaces[i] = Vec4(lamp.position, lamp.range);
    frame.lampColors[i] = lamp.color;
  }
  _frameUniforms.Fill<FrameUniforms>(GL_UNIFORM_BUFFER, {&frame, 1});
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, _frameUniforms.Id());

  std::vector<Instance> instances;
  instances.reserve(_items.size());
  for (const Item& item : _items) {
    const Mat4 rows = glm::transpose(item.draw->placement);
    instances.push_back({{rows[0], rows[1], rows[2]}, item.draw->color, item.draw->flash});
  }
  _instances.Fill<Instance>(GL_ARRAY_BUFFER, instances);

  _quadVertices.Fill<QuadVertex>(GL_ARRAY_BUFFER, list.quadVertices);
  // The indices are the same pattern for any quads, so they are rebuilt only when the vertices
  // outgrow them. 400 vertices make room for 800, which is 200 quads or 1200 indices; the second
  // quad gets 4, 5, 6, 4, 6, 7.
  if (list.quadVertices.size() <= _quadCapacity) return;
  _quadCapacity = 2 * list.quadVertices.size();
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i < _quadCapacity; i += 4) indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  // The index buffer's binding belongs to the bound vertex array, so the quads' own layout must be
  // bound before the fill.
  glBindVertexArray(_quadLayout.Id());
  _quadIndices.Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, indices, GL_STATIC_DRAW);
}

void WorldPainter::DrawShadows(PixelSize screen) {
  const float share = kShadowMapShare[static_cast<int>(Quality().shadowResolution)];
  // The two extra texels make up for the border that `ShadowMap::Begin` keeps empty: 1000 rows at
  // a share of 1.2 give 1202.
  const PixelSize size{static_cast<int>(screen.width * share) + 2, static_cast<int>(screen.height * share) + 2};
  // A small side picture, such as a preview, makes do with the screen's map.
  if (!_shadowMap || _shadowMap->Size().height < size.height) _shadowMap.emplace(size);
  // This happens even when nothing casts, so that no shadows of an earlier frame stay in the map.
  _shadowMap->Begin();
  glEnable(GL_SCISSOR_TEST);
  // Only the faces turned from the light are entered, so lit faces never shadow themselves.
  glCullFace(GL_FRONT);
  _shadowProgram.Use();
  for (size_t i = 0; i < _items.size();) i = _items[i].castsShadow ? DrawBatch(i, true) : i + 1;
  glCullFace(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
  _shadowMap->Bind(kShadowUnit, Quality().shadows == ShadowQuality::All);
}

void WorldPainter::DrawOpaque() {
  // A software renderer sets triangles up on this thread and fills them on others, but only once they are flushed.
  int unflushed = 0;
  for (size_t i = 0, next = 0; i < _items.size() && _items[i].finish != kGlassy; i = next) {
    next = DrawBatch(i, false);
    // Ten instances of a mesh with 1500 indices count as 5000 triangles, just enough for a flush.
    // Painted batches are flushed whatever their size.
    unflushed += static_cast<int>(next - i) * _items[i].mesh->indexCount / 3;
    if (unflushed < kTrianglesPerFlush && _items[i].finish != kPainted) continue;
    glFlush();
    unflushed = 0;
  }
}

void WorldPainter::DrawInk(const DrawList& list, const gl::RenderTarget& target) {
  target.BeginFinal();
  const Vec2 size(target.Size().width, target.Size().height);
  // The same number of pixels on both axes, turned into shares of the picture's width and height.
  const Vec2 reach = std::max(1.f, size.y * kInkShareOfHeight) / size;
  _inkProgram.Use();
  glUniform2f(_inkProgram.Uniform("uReach"), reach.x, reach.y);
  glUniform1f(_inkProgram.Uniform("uLeastAlpha"), IsCutOut(list) ? 0 : 1);
  glDisable(GL_DEPTH_TEST);
  // The three vertices have no attributes, so the shader has to place them by their index; an
  // empty layout keeps the last mesh's attributes out of it.
  glBindVertexArray(_noLayout.Id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFlush();
  glEnable(GL_DEPTH_TEST);
}

void WorldPainter::DrawBlended(const DrawList& list) {
  struct Layer {
    int renderQueue;
    // The negated depth, so that a rising sort draws far things first: depths 10 and 4 become -10
    // and -4.
    float nearness;
    size_t item;
    // Null for a mesh, and only then does `item` mean anything.
    const QuadDraw* quads;
  };
  std::vector<Layer> layers;
  for (size_t i = 0; i < _items.size(); ++i) {
    if (_items[i].finish == kGlassy) layers.push_back({_items[i].draw->renderQueue, -_items[i].depth, i, nullptr});
  }
  for (const QuadDraw& quads : list.quads) {
    layers.push_back({quads.renderQueue, glm::dot(list.view.position - quads.position, list.view.forward), 0, &quads});
  }
  std::ranges::stable_sort(layers, {}, [](const Layer& layer) { return std::pair(layer.renderQueue, layer.nearness); });

  glEnable(GL_BLEND);
  // For premultiplied colours. One function serves both kinds of blending: an alpha of 0 adds to
  // what lies behind, an alpha of 1 replaces it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Layers are still hidden by opaque things but do not hide each other.
  glDepthMask(GL_FALSE);
  for (const Layer& layer : layers) {
    SetEnabled({GL_CULL_FACE}, !layer.quads);
    if (layer.quads) {
      DrawQuads(*layer.quads);
    } else {
      DrawBatch(layer.item, false);
    }
  }
}

size_t WorldPainter::DrawBatch(size_t first, bool shadowPass) {
  const Item& item = _items[first];
  const GpuMesh& mesh = *item.mesh;
  size_t end = first + 1;
  // Glassy items are drawn one by one, since their place in the layer order and `uCover` differ
  // from item to item.
  while (item.finish != kGlassy && end < _items.size() && _items[end].mesh == &mesh &&
         _items[end].finish == item.finish && _items[end].castsShadow == item.castsShadow) {
    ++end;
  }
  if (!shadowPass) {
    const gl::Program& program = _meshPrograms[item.finish];
    program.Use();
    if (item.finish == kPainted) {
      mesh.picture->Bind();
      glUniform4f(program.Uniform("uArea"), mesh.bounds.Min().x, mesh.bounds.Min().z, mesh.bounds.size.x,
                  mesh.bounds.size.z);
    } else if (item.finish == kGlassy) {
      glUniform1f(program.Uniform("uCover"), item.draw->blend == Blend::Additive ? 0 : 1);
    }
  }
  glBindVertexArray(mesh.layout.Id());
  glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
  // The instanced call counts from zero, so the attributes are pointed at the batch's first
  // instance instead.
  for (GLuint i = 0; i < sizeof(Instance) / sizeof(Vec4); ++i) {
    gl::SetAttribute(kFirstInstanceAttribute + i, 4, GL_FLOAT, sizeof(Instance),
                     first * sizeof(Instance) + i * sizeof(Vec4), true);
  }
  // The shadow pass has indices of its own, right behind the visible ones in the same buffer:
  // after 300 two-byte indices they start at byte 600.
  glDrawElementsInstanced(GL_TRIANGLES, shadowPass ? mesh.shadowIndexCount : mesh.indexCount, GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(shadowPass ? mesh.indexCount * sizeof(uint16_t) : 0),
                          static_cast<GLsizei>(end - first));
  return end;
}

void WorldPainter::DrawQuads(const QuadDraw& quads) {
  auto page = _pages.find(quads.page);
  // A page is loaded when first drawn and then kept.
  if (page == _pages.end()) page = _pages.emplace(quads.page, gl::Texture(LoadPicturePage(quads.page))).first;
  page->second.Bind();
  _quadProgram.Use();
  glBindVertexArray(_quadLayout.Id());
  // Four vertices make six indices, so `firstVertex` must be a multiple of 4: vertex 8 means index
  // 12, at byte 48.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(quads.firstVertex / 4 * 6 * sizeof(uint32_t)));
}

}  // namespace engine
