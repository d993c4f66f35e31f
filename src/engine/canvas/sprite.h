#pragma once

#include <string>
#include <string_view>

#include "engine/schema/codec.h"

namespace engine {

struct Bitmap;

/// Where a picture lies in the baked atlas pages, and how large it is on the canvas.
struct SpriteInfo {
  int page = 0;
  Vec2 uvBottomLeft{0};
  Vec2 uvTopRight{0};
  Vec2 size{0};
  /// The left, bottom, right and top margins that keep their size when the picture is stretched.
  Vec4 border{0};
};

/// A picture by its name: its path under content/pictures, such as "icons/coin". Empty by default.
class Sprite {
 public:
  Sprite() = default;
  /// Throws when there is no such picture; an empty name gives the empty sprite.
  explicit Sprite(std::string_view name);
  static bool Exists(std::string_view name);

  static Sprite FromValue(const Value& value);
  Value ToValue() const;

  explicit operator bool() const { return _entry != nullptr; }
  std::string_view Name() const { return _entry ? std::string_view(_entry->first) : std::string_view(); }
  /// Throws for the empty sprite.
  const SpriteInfo& Info() const;
  bool operator==(const Sprite&) const = default;

 private:
  const std::pair<const std::string, SpriteInfo>* _entry = nullptr;
};

template <>
struct Codec<Sprite> {
  static void Read(const Value& from, Sprite& to, const ReadContext&) { to = Sprite::FromValue(from); }
  static Value Write(const Sprite& from) { return from.ToValue(); }
};

/// Pages leave room between their pictures for this many halvings.
inline constexpr int kPictureMipLevels = 2;
inline constexpr std::string_view kPictureIndexFile = "pictures/index";

/// Every page is also baked at half its size, for small windows.
enum class PageDetail { Full, Half };

std::string PicturePageFile(int page, PageDetail detail);
/// Its alpha is premultiplied.
Bitmap LoadPicturePage(int page, PageDetail detail = PageDetail::Full);

}  // namespace engine
