/*
 * Turns SVG sheets and PNG thumbnails into packed picture pages and an index that tells where each
 * picture lies. Sheets are drawn first, through a cache in the work folder, then the thumbnails
 * join the same map. Pictures are grouped, and each group is packed, pasted and written as pages.
 * Placing a picture fills in its page and texture coordinates, so the index has to be written
 * last.
 */
#include <filesystem>
#include <map>
#include <set>

#include "bake/packing.h"
#include "bake/picture_pixels.h"
#include "bake/steps.h"
#include "engine/assets/content_sources.h"
#include "engine/base/bytes.h"
#include "engine/base/files.h"
#include "engine/canvas/qoi_file.h"
#include "engine/canvas/sprite.h"

namespace bake {
namespace {

using engine::Bitmap;
using engine::Vec2;

constexpr const char* kThumbnails = "thumbs/";
constexpr int kPageSide = 2048;
// Halved once for each mip level, a gutter this wide still keeps one pixel: with 3 levels it is 8,
// then 4, 2 and 1.
constexpr int kGutter = 1 << engine::kPictureMipLevels;

struct Picture {
  // Size and border are known when the picture is drawn; the page and the texture coordinates are
  // set only by WritePages and Paste.
  engine::SpriteInfo info;
  Bitmap pixels;
};

using Pictures = std::map<std::string, Picture>;

/// Keeps drawn pictures between builds, so that changing one file redraws only that file.
class PictureCache {
 public:
  explicit PictureCache(std::string folder) : _folder(std::move(folder)) {}

  Bitmap Draw(const PictureSource& source) {
    // The name comes from what is drawn and not from the picture's own name, so a renamed picture
    // finds its old drawing.
    const std::string key = fmt::format("{} {} {}", source.outline, source.drop, source.svg);
    const std::string name = fmt::format("{:016x}", std::hash<std::string>()(key));
    _used.insert(name);
    if (const auto file = engine::ReadFile(_folder + name)) return engine::DecodeQoi(*file);
    Bitmap pixels = DrawPicture(source);
    engine::WriteFile(_folder + name, engine::EncodeQoi(pixels));
    return pixels;
  }

  // Call it only after the last Draw: a drawing not asked for by then is deleted, even if a later
  // picture would have used it.
  void DropUnused() const {
    for (const std::string& name : engine::ListFiles(_folder)) {
      if (!_used.contains(name)) std::filesystem::remove(_folder + name);
    }
  }

 private:
  std::string _folder;
  std::set<std::string> _used;
};

// Keeps the final slash: "ui/icons/sword" gives "ui/icons/". Without a slash, npos + 1 wraps to 0
// and the result is empty.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

bool IsLibrary(const std::string& path) { return path[FolderOf(path).size()] == '_'; }

Pictures DrawSheets(const Folders& folders) {
  const std::string root = folders.source + "/pictures/";
  const std::vector<std::string> paths = engine::ListFiles(root, ".svg");
  const auto text = [&](const std::string& path) { return engine::ReadFile(root + path + ".svg").value_or(""); };
  // Lines name the file as the modder knows it, not where the checkout is.
  const auto file = [&](const std::string& path) { return fmt::format("content/pictures/{}.svg", path); };

  const auto libraryOf = [&](const std::string& path) {
    std::string library;
    for (const std::string& other : paths) {
      // A library serves its own folder and those below it: "ui/_paints" reaches "ui/icons/sword"
      // but not "map/tree", and one at the root reaches every sheet.
      if (IsLibrary(other) && path.starts_with(FolderOf(other)))
        library += ReadPictureLibrary(file(other), text(other));
    }
    return library;
  };
  // A shared file first, so that a paint it lacks is named there, and not in every picture that uses it.
  for (const std::string& path : paths) {
    if (IsLibrary(path)) CheckPictureLibrary(file(path), text(path), libraryOf(path));
  }

  Pictures pictures;
  engine::ContentSources sources;
  PictureCache cache(folders.work + "/pictures/");
  for (const std::string& path : paths) {
    if (IsLibrary(path)) continue;
    for (const PictureSource& source : ReadPictureSheet(file(path), path, text(path), libraryOf(path))) {
      // One sheet can hold several pictures and names are shared by all sheets, so a repeat stops
      // the bake instead of replacing the earlier picture.
      if (pictures.contains(source.name)) throw engine::Error("{}: a second picture '{}'", source.origin, source.name);
      pictures[source.name] = {{.size = source.size, .border = source.border}, cache.Draw(source)};
      sources[source.name] = fmt::format("pictures/{}.svg", path);
    }
  }
  cache.DropUnused();
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::ContentSourcesFile("pictures")),
                    engine::FormatContentSources(sources));
  return pictures;
}

void AddThumbnails(const Folders& folders, Pictures& pictures) {
  const std::string root = folders.work + "/" + kThumbnails;
  for (const std::string& name : engine::ListFiles(root, ".png")) {
    Bitmap pixels = ReadPng(root + name + ".png");
    const Vec2 size(pixels.width, pixels.height);
    pictures[kThumbnails + name] = {{.size = size}, std::move(pixels)};
  }
}

/// Copies a picture into its slot and repeats its edges into the gutter, so that no filter reads a neighbour.
void Paste(Picture& picture, const Slot& slot, Bitmap& page) {
  const Bitmap& pixels = picture.pixels;
  for (int y = 0; y < slot.height; ++y) {
    const int row = std::clamp(y - kGutter, 0, pixels.height - 1);
    for (int x = 0; x < slot.width; ++x) {
      const int column = std::clamp(x - kGutter, 0, pixels.width - 1);
      std::memcpy(page.At(slot.x + x, slot.y + y), pixels.At(column, row), Bitmap::kChannels);
    }
  }
  const Vec2 corner(slot.x + kGutter, slot.y + kGutter);
  const Vec2 pageSize(page.width, page.height);
  // The bottom has the larger y, since rows count downwards. Dividing by this page's own size
  // matters, as pages need not be kPageSide wide or high.
  picture.info.uvBottomLeft = (corner + Vec2(0, pixels.height)) / pageSize;
  picture.info.uvTopRight = (corner + Vec2(pixels.width, 0)) / pageSize;
}

void WritePages(const Folders& folders, const std::vector<Picture*>& group, int& nextPage) {
  // Rounds up to a whole number of gutters and adds one on each side: with a gutter of 8, a length
  // of 13 becomes 16 + 16 = 32. Paste fills the rounding too, with the last row or column.
  const auto padded = [](int length) { return (length + kGutter - 1) / kGutter * kGutter + 2 * kGutter; };
  std::vector<Slot> slots;
  for (const Picture* picture : group) slots.push_back({padded(picture->pixels.width), padded(picture->pixels.height)});

  const int firstPage = nextPage;
  for (const engine::PixelSize& size : PackSlots(slots, kPageSide)) {
    Bitmap page(size);
    for (size_t i = 0; i < slots.size(); ++i) {
      // Slots count pages from 0 within the group, while nextPage runs on through all groups: if
      // the group starts at 5, slot page 2 is page 7.
      if (firstPage + slots[i].page != nextPage) continue;
      Paste(*group[i], slots[i], page);
      group[i]->info.page = nextPage;
    }
    const auto write = [&](engine::PageDetail detail, const Bitmap& pixels) {
      engine::WriteFile(folders.output + "/" + engine::PicturePageFile(nextPage, detail), engine::EncodeQoi(pixels));
    };
    write(engine::PageDetail::Full, page);
    // Texture coordinates are fractions of the page, so one index entry fits both sizes.
    write(engine::PageDetail::Half, Halve(page));
    ++nextPage;
  }
}

}  // namespace

void BakePictures(const Folders& folders) {
  Pictures pictures = DrawSheets(folders);
  AddThumbnails(folders, pictures);

  // Each folder has pages of its own, so the game holds only the pictures of what is on screen. Few
  // thumbnails show at a time, so each is a page by itself.
  std::map<std::string, std::vector<Picture*>> groups;
  // The groups point into the map, so no picture may be removed from it until the pages are
  // written.
  for (auto& [name, picture] : pictures)
    groups[name.starts_with(kThumbnails) ? name : FolderOf(name)].push_back(&picture);
  // StageKept may have copied earlier pages here; if fewer are written now, the leftovers would be
  // recorded as made.
  std::filesystem::remove_all(folders.output + "/pictures");
  int pages = 0;
  for (const auto& [folder, group] : groups) WritePages(folders, group, pages);

  engine::ByteWriter index;
  index.Write(uint32_t(pictures.size()));
  for (const auto& [name, picture] : pictures) {
    index.WriteText(name);
    index.Write(picture.info);
  }
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::kPictureIndexFile), index.Bytes());
}

}  // namespace bake
