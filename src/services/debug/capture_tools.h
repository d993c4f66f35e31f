#pragma once

#include "engine/render/bitmap.h"
#include "tools/prelude.h"

namespace game {

/// Photographs each child of a container alone, five frames running, into the data folder's Icons.
class PhotoshootUtil : public Component {
 public:
  static void Describe(Schema<PhotoshootUtil>& schema);
  /// The smallest part that holds every pixel with some alpha; a blank picture stays whole.
  static engine::Bitmap Snip(const engine::Bitmap& shot);

  /// Shoots the main camera's view into `fileName`.png. None while the game runs without a display.
  std::optional<engine::Bitmap> SaveScreenshotToFile(const std::string& fileName) const;

 private:
  void OnFirstFrame() override { StartRoutine(ShootAll()); }
  Routine ShootAll();

  Ref<Object> _objectContainer;
  bool _snip = false;
};

/// Writes the screen to Screenshot.png in the data folder whenever `cut` is set.
class screenCut : public Component {
 public:
  static void Describe(Schema<screenCut>& schema);
  /// Writes only that part, in pixels from the top left, and returns it.
  static std::optional<engine::Bitmap> CaptureScreen(engine::PixelRect rect);

  bool cut = false;

 private:
  void OnFrame() override;
};

}  // namespace game
