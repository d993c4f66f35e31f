/*
 * Draws a dimmed rectangle with an elliptic hole and uses the same ellipse to decide which touches
 * are stopped. MaskSize holds the hole in screen units, and FollowMaskSize converts it to shares
 * of the rectangle when the mask is enabled and again on each late frame. Drawing and hit testing
 * both read the converted values, so the visible hole and the touchable one stay together.
 */
#include "ui/tutorial/spotlight.h"

#include "engine/canvas/painter.h"
#include "engine/input/input.h"

namespace game {
namespace {

using engine::kScreenSize;

// Together these make the hole's axes as long as asked: 1.58 times the root of 0.1 is a half.
constexpr float kSizeFactor = 1.58f;
constexpr float kHoleRadius = 0.1f;

constexpr int kSegments = 48;
/// The dim fades in over this share of the hole's size, beyond its edge.
constexpr float kFeather = 0.25f;

}  // namespace

void MaskSize::Describe(Schema<MaskSize>& schema) {
  schema.Field("screenPos", &MaskSize::screenPos).Field("height", &MaskSize::height).Field("width", &MaskSize::width);
}

void MaskSize::setPositionWithUITransform(const Object& trans) {
  screenPos = Vec2(trans.Position()) - kScreenSize / 2.0f;
}

void InversMask::Describe(Schema<InversMask>& schema) {
  schema.Base<engine::Image>().Field("alphaHitTestMinimumThreshold", &InversMask::alphaHitTestMinimumThreshold);
}

// On an enabled mask these values last only until the next late frame, when MaskSize overwrites
// them.
void InversMask::changePlace(Vec2 pos, Vec2 sz, float r) {
  _Center = pos;
  _Size = sz;
  radius = r;
}

void InversMask::ScreenLoation(Vec2 posScreen, int height, int width) {
  const Vec2 view = posScreen / kScreenSize;
  // The vertical share is subtracted because v runs downwards. A width of 200 gives a half axis of
  // 200 * 1.58 * 0.316, about 100. The sizes are shares of the screen, so they come out as asked
  // when the rectangle fills it.
  changePlace({0.5f + view.x, 0.5f - view.y}, Vec2(width, height) / kScreenSize * kSizeFactor, kHoleRadius);
}

bool InversMask::IsRaycastLocationValid(Vec2 screenPoint) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  const engine::Rect area = GetRect().ScreenRect();
  if (alphaHitTestMinimumThreshold > 1 || !area.Contains(screenPoint)) return false;
  const Vec2 share = (screenPoint - area.min) / area.size;
  const Vec2 offset = (Vec2(share.x, 1 - share.y) - _Center) / _Size;
  // Written as a negation so that a hole of size 0 stops touches even at its centre, where 0 / 0
  // compares false.
  return !(glm::dot(offset, offset) < radius);
}

void InversMask::Draw(engine::Painter& painter) const {
  const engine::Rect& area = GetRect().LocalRect();
  const Vec2 center = area.min + area.size * Vec2(_Center.x, 1 - _Center.y);
  const Vec2 hole = area.size * _Size * std::sqrt(radius);
  // Twice the diagonal reaches past the farthest corner from any centre inside the rectangle, even
  // along the flat sides of the 48-sided ring.
  const Vec2 beyondCorners(2 * glm::length(area.size));

  const auto band = [&](Vec2 inner, Color innerColor, Vec2 outer) {
    const auto spoke = [](int i) {
      // The remainder makes the last spoke equal the first exactly, so the ring closes without a
      // gap.
      const float angle = float(i % kSegments) * 2 * engine::kPi / kSegments;
      return Vec2(std::cos(angle), std::sin(angle));
    };
    for (int i = 0; i < kSegments; ++i) {
      const engine::Corner corners[] = {{center + spoke(i) * inner, {}, innerColor},
                                        {center + spoke(i) * outer, {}, GetColor()},
                                        {center + spoke(i + 1) * outer, {}, GetColor()},
                                        {center + spoke(i + 1) * inner, {}, innerColor}};
      painter.Fan({}, corners);
    }
  };
  // The fade lies outside the edge: a half axis of 100 is clear up to 100 and fully dim from 125.
  // Where the hole lets touches through, they are already stopped within the fade.
  band(hole, GetColor().WithAlpha(0), hole * (1 + kFeather));
  band(hole * (1 + kFeather), GetColor(), beyondCorners);
}

void InversMask::FollowMaskSize() {
  // The object must also carry a MaskSize, as the result is dereferenced unchecked.
  const MaskSize& size = *GetComponent<MaskSize>();
  ScreenLoation(size.screenPos, size.height, size.width);
}

}  // namespace game
