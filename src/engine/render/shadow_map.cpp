#include "engine/render/shadow_map.h"

namespace engine {
namespace {

/// The map reaches a little past the screen, for raised things at its edges.
constexpr float kScreenShare = 0.92f;
/// Casters up to about twice as high as the camera is far fit between the clip planes.
constexpr float kDepthPerHeight = 0.5f;

}  // namespace

ShadowMap::ShadowMap(PixelSize size) : _heights(size, GL_DEPTH_COMPONENT16) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glBindFramebuffer(GL_FRAMEBUFFER, _frame.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _heights.Id(), 0);
}

Mat4 ShadowMap::Projection(const Viewpoint& view, Vec3 lightDirection) {
  Mat4 ontoGround(1);
  ontoGround[1] = Vec4(-lightDirection.x / lightDirection.y, 0, -lightDirection.z / lightDirection.y, 0);
  Mat4 projection = view.viewProjection * ontoGround;
  for (int column = 0; column < 4; ++column) {
    projection[column].x *= kScreenShare;
    projection[column].y *= kScreenShare;
    projection[column].z = column == 1 ? -kDepthPerHeight : 0;
  }
  return projection;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _frame.Id());
  // The outermost texels stay empty, so whatever falls outside the map is lit.
  glViewport(0, 0, Size().width, Size().height);
  glClear(GL_DEPTH_BUFFER_BIT);
  glScissor(1, 1, Size().width - 2, Size().height - 2);
}

void ShadowMap::Bind(int unit, bool soft) const {
  _heights.Bind(unit);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, soft ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, soft ? GL_LINEAR : GL_NEAREST);
}

}  // namespace engine
