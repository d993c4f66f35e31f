/*
 * Takes pictures of a camera or of the screen and saves them as PNG files in the data folder. Both
 * components get an optional bitmap from the engine, may cut it down, and pass it to `SavePng`,
 * which turns a missing display or a failed write into a log line and false. Callers of the public
 * capture methods get the bitmap even when saving failed.
 */
#include "services/debug/capture_tools.h"

#include <filesystem>

#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "sdk/settings.h"

namespace game {
namespace {

using engine::Bitmap;

std::string ScreenshotPath() { return sdk::Settings().dataFolder + "/Screenshot.png"; }

/// Logs why, when it could not.
bool SavePng(const std::optional<Bitmap>& shot, const std::string& path) {
  try {
    if (!shot) throw engine::Error("there is no display");
    engine::WriteFile(path, shot->ToPng());
    return true;
  } catch (const std::exception& error) {
    engine::LogError("cannot save {}: {}", path, error.what());
    return false;
  }
}

}  // namespace

void PhotoshootUtil::Describe(Schema<PhotoshootUtil>& schema) {
  schema.Field("_objectContainer", &PhotoshootUtil::_objectContainer).Field("_snip", &PhotoshootUtil::_snip);
}

Bitmap PhotoshootUtil::Snip(const Bitmap& shot) {
  constexpr int kAlpha = 3;
  // The bounds start inside out, so the first visible pixel sets all four, and `right` stays -1 if
  // there is none. With visible pixels only at (1, 2) and (3, 2), they end as left 1, right 3, top
  // 2 and bottom 2, which gives a crop at (1, 2) that is 3 wide and 1 high.
  int left = shot.width, top = shot.height, right = -1, bottom = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.At(x, y)[kAlpha] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? shot : shot.Cropped({left, top, right - left + 1, bottom - top + 1});
}

std::optional<Bitmap> PhotoshootUtil::SaveScreenshotToFile(const std::string& fileName) const {
  std::optional<Bitmap> shot = engine::CaptureCamera(*engine::Camera::Main());
  if (shot && _snip) shot = Snip(*shot);
  if (SavePng(shot, fileName + ".png")) engine::LogInfo("Saved to {}", fileName);
  return shot;
}

Routine PhotoshootUtil::ShootAll() {
  constexpr int kShotsPerChild = 5;
  const std::filesystem::path folder = std::filesystem::path(sdk::Settings().dataFolder) / "Icons";
  std::filesystem::create_directories(folder);
  // Clears the pictures of an earlier run, but leaves subfolders alone.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_directory()) std::filesystem::remove(entry);
  }

  const std::vector<Ref<Object>> children = _objectContainer->Children();
  for (const Ref<Object>& subject : children) {
    // Hides the siblings before the shot, so one subject is in view at a time. Three children give
    // 15 files over 15 frames, numbered 0 to 4 after each name; children that share a name
    // overwrite each other's files. The last child is left as the only active one.
    for (const Ref<Object>& child : children) child->SetActive(child == subject);
    for (int shot = 0; shot < kShotsPerChild; ++shot) {
      SaveScreenshotToFile(folder / fmt::format("{}{}", subject->Name(), shot));
      co_await engine::NextFrame();
    }
  }
}

void screenCut::Describe(Schema<screenCut>& schema) { schema.Field("cut", &screenCut::cut); }

void screenCut::OnFrame() {
  if (std::exchange(cut, false)) SavePng(engine::CaptureScreen(), ScreenshotPath());
}

std::optional<Bitmap> screenCut::CaptureScreen(engine::PixelRect rect) {
  std::optional<Bitmap> shot = engine::CaptureScreen();
  if (shot) shot = shot->Cropped(rect);
  // "Took a screenshot."
  if (SavePng(shot, ScreenshotPath())) engine::LogInfo("截屏了一张图片: {0}", ScreenshotPath());
  return shot;
}

}  // namespace game
