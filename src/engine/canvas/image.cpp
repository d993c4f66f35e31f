/*
 * Draws an image in the local units of its rectangle, along one of three paths: a sprite with a
 * border is nine-sliced, a round fill becomes a fan, and anything else is a single quad. The
 * border is tested first, so a bordered sprite shows whole under a round fill. Straight fills take
 * the same share of the box and of the texture, which crops the picture instead of squeezing it.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/painter.h"

namespace engine {
namespace {

Vec2 UvAt(const SpriteInfo& picture, Vec2 share) { return glm::mix(picture.uvBottomLeft, picture.uvTopRight, share); }

Rect PartOf(const Rect& whole, const Rect& share) {
  return {whole.min + whole.size * share.min, whole.size * share.size};
}

// The smaller ratio wins, so the whole shape fits and is centred: 100 by 50 in a box of 200 by 200
// becomes 200 by 100, with 50 left free above and below.
Rect FitInside(const Rect& box, Vec2 shape) {
  const Vec2 size = shape * std::min(box.size.x / shape.x, box.size.y / shape.y);
  return {box.Center() - size / 2.0f, size};
}

}  // namespace

void Image::Describe(Schema<Image>& schema) {
  schema.Base<Graphic>()
      .Field("sprite", &Image::_sprite)
      .Field("fill", &Image::_fill)
      .Field("fillAmount", &Image::_fillAmount)
      .Field("stretch", &Image::_stretch)
      .Field("borderScale", &Image::_borderScale);
}

void Image::SetNativeSize() {
  if (_sprite) GetRect().SetSize(_sprite.Info().size);
}

void Image::Draw(Painter& painter) const {
  if (GetColor().a <= 0 || (_fill != Fill::None && _fillAmount <= 0)) return;
  const SpriteInfo picture = _sprite ? _sprite.Info() : SpriteInfo();
  const Paint paint = _sprite ? Paint{Paint::Kind::Picture, picture.page} : Paint();
  Rect box = GetRect().LocalRect();
  if (picture.border != Vec4(0)) return DrawSliced(painter, paint, picture, box);

  if (_sprite && !_stretch) box = FitInside(box, picture.size);
  if (_fill == Fill::Clockwise || _fill == Fill::Anticlockwise) return DrawSector(painter, paint, picture, box);
  const Rect part = FilledPart();
  box = PartOf(box, part);
  painter.Quad(paint, box.min, box.Max(), UvAt(picture, part.min), UvAt(picture, part.Max()), GetColor());
}

// Shares count from the bottom left. At an amount of 0.25, Left keeps x from 0.75 to 1, and Down
// keeps y from 0.75 to 1.
Rect Image::FilledPart() const {
  const float amount = Clamp01(_fillAmount);
  switch (_fill) {
    case Fill::Right:
      return {{0, 0}, {amount, 1}};
    case Fill::Left:
      return {{1 - amount, 0}, {amount, 1}};
    case Fill::Up:
      return {{0, 0}, {1, amount}};
    case Fill::Down:
      return {{0, 1 - amount}, {1, amount}};
    default:
      return {{0, 0}, {1, 1}};
  }
}

void Image::DrawSliced(Painter& painter, const Paint& paint, const SpriteInfo& picture, const Rect& box) const {
  const Vec2 near(picture.border.x, picture.border.y);
  const Vec2 far(picture.border.z, picture.border.w);
  const Vec2 borders = near + far;

  // Corners shrink evenly to fit a small box, and follow the height of a picture that stretches only sideways.
  float scale = borders.y > 0 ? std::min(_borderScale, box.size.y / borders.y) : box.size.y / picture.size.y;
  // With side borders of 40 in all and a box 20 wide, the scale is at most 0.5, so the corners
  // meet but do not cross.
  if (borders.x > 0) scale = std::min(scale, box.size.x / borders.x);

  // A bar keeps both rounded ends however little of it is filled.
  const Rect filled = PartOf(box, FilledPart());
  // Each axis is squeezed on its own: borders of 40 at scale 1 in a filled width of 10 shrink to a
  // quarter sideways only. The floor of 1 avoids dividing by zero where there is no border.
  const Vec2 squeeze = glm::min(Vec2(scale), filled.size / glm::max(borders, Vec2(1)));
  const Vec2 edges[] = {filled.min, filled.min + near * squeeze, filled.Max() - far * squeeze, filled.Max()};
  const Vec2 uvs[] = {picture.uvBottomLeft, UvAt(picture, near / picture.size),
                      UvAt(picture, 1.0f - far / picture.size), picture.uvTopRight};
  // Four cuts each way enclose three strips, and only the middle ones stretch with the box.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Vec2 min(edges[column].x, edges[row].y);
      const Vec2 max(edges[column + 1].x, edges[row + 1].y);
      painter.Quad(paint, min, max, {uvs[column].x, uvs[row].y}, {uvs[column + 1].x, uvs[row + 1].y}, GetColor());
    }
  }
}

void Image::DrawSector(Painter& painter, const Paint& paint, const SpriteInfo& picture, const Rect& box) const {
  std::vector<Corner> fan;
  const auto add = [&](Vec2 share) { fan.push_back({box.min + box.size * share, UvAt(picture, share), GetColor()}); };
  const auto addRim = [&](float turns) {
    const float angle = turns * 2 * kPi * (_fill == Fill::Clockwise ? 1 : -1);
    // With sine for x and cosine for y, zero turns point straight up and positive angles run
    // clockwise.
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // Dividing by the larger part pushes the point from the circle out to the square's rim: an
    // eighth of a turn, about (0.71, 0.71), lands on the corner (1, 1).
    add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
  };

  const float amount = Clamp01(_fillAmount);
  add(Vec2(0.5f));
  addRim(0);
  // The rim is straight between two points, so each corner passed needs a point of its own. An
  // amount of 0.5 adds those at 0.125 and 0.375 turns before the end point at the bottom.
  for (float corner = 0.125f; corner < amount; corner += 0.25f) addRim(corner);
  addRim(amount);
  painter.Fan(paint, fan);
}

}  // namespace engine
