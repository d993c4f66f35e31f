#pragma once

#include "tools/prelude.h"

namespace engine {
class Image;
}

namespace game {

/// A rectangle on the canvas by its centre, from the canvas's centre.
struct mRect {
  /// From its upper left and lower right corners.
  mRect(Vec2 LU, Vec2 RD) : Height(LU.y - RD.y), Width(RD.x - LU.x), x(RD.x - Width / 2), y(RD.y + Height / 2) {}

  float Height;
  float Width;
  float x;
  float y;
};

/// Greys the screen with eight images around a rectangular hole. It is built once, on its first frame.
class DimmingFrame : public Component {
 public:
  std::vector<Ref<engine::Image>> bgs;

 protected:
  /// The hole's centre is measured from the canvas's.
  void Build(Object& parent, Vec2 center, Vec2 size);
  void ShowImages(bool shown);
};

/// The same, known by its class while it is enabled.
template <class Frame>
class NamedDimmingFrame : public DimmingFrame {
 public:
  static inline Ref<Frame> Instance;

 private:
  void OnEnable() override {
    Instance = static_cast<Frame*>(this);
    ShowImages(true);
  }
  void OnDisable() override {
    Instance = nullptr;
    ShowImages(false);
  }
};

/// Around a part of the screen.
class BgGray2D : public NamedDimmingFrame<BgGray2D> {
 public:
  static void Describe(Schema<BgGray2D>& schema);

  /// The hole's centre and corners, as screen points.
  void initBeforeStart(Vec3 pos, Vec3 min, Vec3 max);

 private:
  void OnFirstFrame() override;

  float scale = 1;
  Vec2 ui_offset{0};
  Vec3 pos_vec3{0};
  Vec3 min_screen{0};
  Vec3 max_screen{0};
};

/// Around the sprite that its object shows on the battlefield.
class BgGray3D : public NamedDimmingFrame<BgGray3D> {
 public:
  static void Describe(Schema<BgGray3D>& schema);

 private:
  void OnFirstFrame() override;

  float scale = 1;
  Vec2 ui_offset{0};
};

/// Around an image of the canvas, which must not be stretched and is then drawn over the frame.
class GrayUIBg : public NamedDimmingFrame<GrayUIBg> {
 public:
  static void Describe(Schema<GrayUIBg>& schema);

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;

  Ref<engine::Image> sourceBG;
  Vec2 offsets_wh{0};
  Vec2 offsets_pos{0};
};

}  // namespace game
