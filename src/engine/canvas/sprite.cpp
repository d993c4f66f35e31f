/*
 * Looks pictures up by name in a baked index and loads the atlas pages they lie on. A `Sprite`
 * holds only a pointer to its index entry, so copies are cheap and equal names compare equal.
 */
#include "engine/canvas/sprite.h"

#include <map>

#include "engine/base/bytes.h"
#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/canvas/qoi_file.h"

namespace engine {
namespace {

using Index = std::map<std::string, SpriteInfo, std::less<>>;

Index ReadIndex() {
  const std::optional<std::string> file = ReadContent(kPictureIndexFile);
  if (!file) throw Error("the pictures are missing from {}; build the content", ContentRoot());
  Index index;
  ByteReader reader(*file);
  // A count, then that many pairs of name and record; of a repeated name the first stays.
  for (auto left = reader.Read<uint32_t>(); left > 0; --left) {
    const std::string_view name = reader.ReadText();
    index.emplace(name, reader.Read<SpriteInfo>());
  }
  return index;
}

const Index& Sprites() {
  // Read on first use, then kept. Sprites point into the map, so its entries must not be removed.
  static const Index index = ReadIndex();
  return index;
}

}  // namespace

Sprite::Sprite(std::string_view name) {
  if (name.empty()) return;
  const auto found = Sprites().find(name);
  if (found == Sprites().end()) throw Error("there is no picture '{}'", name);
  _entry = &*found;
}

bool Sprite::Exists(std::string_view name) { return Sprites().contains(name); }

Sprite Sprite::FromValue(const Value& value) {
  if (value.IsNull()) return {};
  const std::string& name = value.AsString();
  // Checked before the constructor would throw, so that the failure is reported through the value
  // it came from.
  if (!name.empty() && !Exists(name)) value.Fail(fmt::format("there is no picture '{}'", name));
  return Sprite(name);
}

Value Sprite::ToValue() const { return Name(); }

const SpriteInfo& Sprite::Info() const {
  if (!_entry) throw Error("an empty sprite was used");
  return _entry->second;
}

std::string PicturePageFile(int page, PageDetail detail) {
  return fmt::format("pictures/{}{}.qoi", page, detail == PageDetail::Half ? "-half" : "");
}

Bitmap LoadPicturePage(int page, PageDetail detail) {
  return DecodeQoi(ReadContent(PicturePageFile(page, detail)).value_or(""));
}

}  // namespace engine
