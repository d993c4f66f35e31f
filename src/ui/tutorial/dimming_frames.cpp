/*
 * Greys the screen around a rectangular hole with a three by three grid of images whose middle
 * cell is left out. The three kinds of frame differ in how they find the hole: from given screen
 * points, from a sprite seen by the main camera, or from an image on the canvas. Each turns this
 * into a centre and size and calls Build once, on its first frame, so later movement is not
 * followed. The pieces hang under another object, so they are shown, hidden and destroyed through
 * `bgs`.
 */
#include "ui/tutorial/dimming_frames.h"

#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"

namespace game {
namespace {

constexpr Color kGrey{69 / 255.0f, 69 / 255.0f, 69 / 255.0f, 90 / 255.0f};

Vec2 HalfScreen() { return engine::kScreenSize / 2.0f; }

Object& MainCanvas() { return *engine::FindObject("Canvas"); }

}  // namespace

void DimmingFrame::Build(Object& parent, Vec2 center, Vec2 size) {
  // Columns run left to right and rows top to bottom, as mRect expects. On a 1000 by 600 screen, a
  // hole of 200 by 100 at (100, 50) gives columns -500, 0, 200, 500 and rows 300, 100, 0, -300;
  // the first piece is then 500 by 200 around (-250, 200).
  const float columns[] = {-HalfScreen().x, center.x - size.x / 2, center.x + size.x / 2, HalfScreen().x};
  const float rows[] = {HalfScreen().y, center.y + size.y / 2, center.y - size.y / 2, -HalfScreen().y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1) continue;
      const mRect cell({columns[column], rows[row]}, {columns[column + 1], rows[row + 1]});
      Object& piece = Object::Create("Dim", parent);
      auto& rect = piece.AddComponent<engine::RectTransform>();
      rect.SetAnchoredPosition({cell.x, cell.y});
      rect.SetSizeDelta({cell.Width, cell.Height});
      auto& image = piece.AddComponent<engine::Image>();
      image.SetColor(kGrey);
      // The pieces catch the pointer, which leaves the hole as the way through to what lies below.
      image.SetRaycastTarget(true);
      bgs.emplace_back(image);
    }
  }
}

void DimmingFrame::ShowImages(bool shown) {
  for (const Ref<engine::Image>& image : bgs) {
    // A piece can be destroyed along with its parent before the frame is, so its reference may be
    // empty.
    if (image) image->SetEnabled(shown);
  }
}

void BgGray2D::Describe(Schema<BgGray2D>& schema) {
  schema.Field("scale", &BgGray2D::scale).Field("ui_offset", &BgGray2D::ui_offset);
}

void BgGray2D::initBeforeStart(Vec3 pos, Vec3 min, Vec3 max) {
  pos_vec3 = pos;
  min_screen = min;
  max_screen = max;
}

void BgGray2D::OnFirstFrame() {
  // The points are read only here, so initBeforeStart must be called before the first frame. The
  // absolute value lets the two corners come in either order.
  Build(MainCanvas(), Vec2(pos_vec3) - HalfScreen() - ui_offset, glm::abs(Vec2(max_screen - min_screen)) * scale);
}

void BgGray3D::Describe(Schema<BgGray3D>& schema) {
  schema.Field("scale", &BgGray3D::scale).Field("ui_offset", &BgGray3D::ui_offset);
}

void BgGray3D::OnFirstFrame() {
  const engine::Camera& camera = *engine::Camera::Main();
  const Vec3 half(GetComponent<engine::SpriteRenderer>()->size / 2.0f, 0);
  // Going through the object's transform makes its position and scale count towards the hole.
  const auto onScreen = [&](const Vec3& local) { return Vec2(camera.WorldToScreen(GetObject().LocalToWorld(local))); };
  Build(MainCanvas(), onScreen(Vec3(0)) - HalfScreen() - ui_offset, glm::abs(onScreen(half) - onScreen(-half)) * scale);
}

void GrayUIBg::Describe(Schema<GrayUIBg>& schema) {
  schema.Field("sourceBG", &GrayUIBg::sourceBG)
      .Field("offsets_wh", &GrayUIBg::offsets_wh)
      .Field("offsets_pos", &GrayUIBg::offsets_pos);
}

void GrayUIBg::OnFirstFrame() {
  const engine::RectTransform& source = sourceBG->GetRect();
  const engine::Anchors& anchors = source.GetAnchors();
  // Differing anchors mean a stretched image, whose position and size alone don't give its
  // rectangle, so no frame is built.
  if (anchors.min != anchors.max) return;
  // Moves the origin from the anchor to the middle: an anchor of 0.5 adds nothing, and 1 adds half
  // the screen. This takes the parent to be as large as the screen.
  const Vec2 center = source.AnchoredPosition() + offsets_pos + (anchors.min - 0.5f) * engine::kScreenSize;
  Build(*source.GetObject().Parent(), center, source.Size() + offsets_wh);
  // Must follow Build, so that the image lies above the pieces just added beside it.
  source.GetObject().SetAsLastSibling();
}

void GrayUIBg::OnDestroy() {
  // The pieces are siblings of the source image and not children of this object, so they would
  // outlive it.
  for (const Ref<engine::Image>& image : bgs) {
    if (image) image->GetObject().Destroy();
  }
}

}  // namespace game
