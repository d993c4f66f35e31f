/*
 * Makes bitmaps from SVG text and PNG files, halves them and draws an ink line round them. The
 * pixels hold channels already multiplied by their alpha: cairo draws them so, ReadPng converts to
 * it, and Halve and AddOutline count on it when they average and add. DrawPicture puts red first
 * before the ink goes on, since kInk is in that order.
 */
#include "bake/picture_pixels.h"

#include <librsvg/rsvg.h>

#include <memory>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using engine::Bitmap;

constexpr uint8_t kInk[Bitmap::kChannels] = {0x22, 0x1a, 0x4a, 0xff};
constexpr int kAlpha = 3;
/// The most steps that an ink line may take: each pixel of the edge, times each pixel that its stamp reaches.
constexpr double kMostOutlineWork = 1e9;

template <class T, class Release>
auto Own(T* pointer, Release release) {
  // A null pointer is never released, so the result of a failed call can be wrapped as well.
  return std::unique_ptr<T, Release>(pointer, release);
}

}  // namespace

Bitmap DrawPicture(const PictureSource& picture) {
  Bitmap bitmap({picture.pixelWidth, picture.pixelHeight});
  // Cairo draws straight into the bitmap's bytes, so `rgba` must not be resized while the surface
  // is in use.
  const auto surface = Own(cairo_image_surface_create_for_data(bitmap.rgba.data(), CAIRO_FORMAT_ARGB32, bitmap.width,
                                                               bitmap.height, bitmap.width * Bitmap::kChannels),
                           cairo_surface_destroy);
  const auto context = Own(cairo_create(surface.get()), cairo_destroy);

  GError* fault = nullptr;
  const auto* text = reinterpret_cast<const guint8*>(picture.svg.data());
  const auto svg = Own(rsvg_handle_new_from_data(text, picture.svg.size(), &fault), g_object_unref);
  const RsvgRectangle viewport{0, 0, double(bitmap.width), double(bitmap.height)};
  if (!svg || !rsvg_handle_render_document(svg.get(), context.get(), &viewport, &fault)) {
    throw engine::Error("{}: {}", picture.origin, Own(fault, g_error_free)->message);
  }
  cairo_surface_flush(surface.get());

  // Cairo keeps blue first.
  for (size_t at = 0; at < bitmap.rgba.size(); at += Bitmap::kChannels) std::swap(bitmap.rgba[at], bitmap.rgba[at + 2]);
  if (picture.outline > 0) AddOutline(bitmap, picture.outline, picture.drop, picture.origin);
  return bitmap;
}

Bitmap ReadPng(const std::string& file) {
  std::optional<Bitmap> bitmap = Bitmap::FromPng(engine::ReadFile(file).value_or(""));
  if (!bitmap) throw engine::Error("{}: this is no PNG", file);
  for (size_t at = 0; at < bitmap->rgba.size(); at += Bitmap::kChannels) {
    uint8_t* channels = &bitmap->rgba[at];
    // Adding 127 rounds to the nearest: 201 at an alpha of 128 is 100.9 and becomes 101.
    for (int i = 0; i < kAlpha; ++i) channels[i] = (channels[i] * channels[kAlpha] + 127) / 255;
  }
  return std::move(*bitmap);
}

Bitmap Halve(const Bitmap& bitmap) {
  // An odd last column or row is left out: 5 by 3 becomes 2 by 1.
  Bitmap half({bitmap.width / 2, bitmap.height / 2});
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      const uint8_t* upper = bitmap.At(2 * x, 2 * y);
      const uint8_t* lower = bitmap.At(2 * x, 2 * y + 1);
      for (int i = 0, next = Bitmap::kChannels; i < Bitmap::kChannels; ++i, ++next) {
        // `next` is the same channel one pixel to the right. The 2 rounds to the nearest: 10, 11,
        // 11 and 11 make 45 / 4, which is 11.
        half.At(x, y)[i] = (upper[i] + upper[next] + lower[i] + lower[next] + 2) / 4;
      }
    }
  }
  return half;
}

void AddOutline(Bitmap& bitmap, float width, float drop, const std::string& origin) {
  const auto alpha = [&](int x, int y) {
    return x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height ? 0.0f : bitmap.At(x, y)[kAlpha] / 255.0f;
  };

  // Every pixel on the shape's edge stamps a capsule; one that is partly covered stamps a slightly smaller one.
  std::vector<float> cover(size_t(bitmap.width) * bitmap.height);
  std::vector<std::pair<int, int>> edges;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (alpha(x, y) < 0.25f) continue;
      cover[y * bitmap.width + x] = 1;
      // An edge pixel has a neighbour that is not quite opaque. Outside the picture counts as
      // clear, so a shape cut off by the border has an edge there too.
      if (std::min({alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1), alpha(x, y + 1)}) <= 0.99f)
        edges.emplace_back(x, y);
    }
  }
  // The stamps cost the edge times the square of the line's reach, which a wide line on a large and busy picture makes
  // hours; a hundred times what the game's own pictures need still draws in a second or two.
  const int reach = int(std::ceil(width + drop)) + 1;
  const double work = double(edges.size()) * std::min(2 * reach, bitmap.height) * std::min(2 * reach, bitmap.width);
  if (work > kMostOutlineWork) {
    throw engine::Error(
        "{}: an ink line {} pixels wide around {} pixels of edge is more than the build draws in seconds; make "
        "data-outline, data-drop or data-scale smaller, or the picture plainer",
        origin, width + drop, edges.size());
  }
  for (const auto& [x, y] : edges) {
    const float own = alpha(x, y);
    for (int v = std::max(0, y - reach); v < std::min(bitmap.height, y + reach); ++v) {
      // Below the pixel the first `drop` rows count as no distance, which makes the line heavier
      // underneath: with a drop of 3, a pixel 5 rows down has a rise of 2.
      const float rise = v < y ? y - v : std::max(0.0f, v - y - drop);
      for (int u = std::max(0, x - reach); u < std::min(bitmap.width, x + reach); ++u) {
        float& most = cover[v * bitmap.width + u];
        // Ink is full up to `width` from an opaque edge pixel and gone one pixel further: for a
        // width of 2, a distance of 2 gives 1, 2.5 gives 0.5 and 3 gives 0. Taking the largest
        // keeps overlapping stamps from adding up.
        if (most < 1) most = std::max(most, engine::Clamp01(width + own - std::hypot(float(u - x), rise)));
      }
    }
  }

  for (size_t pixel = 0; pixel < cover.size(); ++pixel) {
    uint8_t* channels = &bitmap.rgba[pixel * Bitmap::kChannels];
    // The ink lies behind the picture and fills only what its alpha leaves open. An alpha of 128
    // under full cover leaves 0.498, and 128 + 255 * 0.498 comes to 255.
    const float ink = cover[pixel] * (1 - channels[kAlpha] / 255.0f);
    for (int i = 0; i < Bitmap::kChannels; ++i) channels[i] = std::min(255L, std::lround(channels[i] + kInk[i] * ink));
  }
}

}  // namespace bake
