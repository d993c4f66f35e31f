#pragma once

#include <memory>

#include "tools/prelude.h"

namespace engine {
class Camera;
}

// What keeps a turret's badges over its pad. "Blind" is "bind".
namespace game {

/// Something for a canvas object to follow.
class BlindAble {
 public:
  virtual ~BlindAble() = default;
  /// On the canvas.
  virtual Vec3 getBlindPosition() const = 0;
  /// There is nothing left to follow.
  virtual bool canDestory() const = 0;
};

/// An object of the battlefield; if that is a pad, for as long as a turret stands on it.
class TransformBlindAble : public BlindAble {
 public:
  explicit TransformBlindAble(Ref<Object> t) : _transform(t) {}

  Vec3 getBlindPosition() const override;
  bool canDestory() const override;
  virtual Ref<engine::Camera> getWorldCamera() const;
  virtual Ref<engine::Camera> getUICamera() const;

 private:
  Ref<Object> _transform;
};

/// Holds `go` at an offset from what it follows, and removes its own object when that is gone.
class PositionBlind : public Component {
 public:
  static void Describe(Schema<PositionBlind>& schema);

  std::unique_ptr<BlindAble> blindable;
  Ref<Object> go;
  Vec3 offset{0};

 private:
  // Late, so that a badge made in this frame is never drawn out of place.
  void OnLateFrame() override;
};

class ImagePositionBlind : public PositionBlind {};
class TextPositionBlind : public PositionBlind {};

}  // namespace game
