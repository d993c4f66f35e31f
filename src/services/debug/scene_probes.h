#pragma once

#include "core/data/wave_config.h"
#include "tools/prelude.h"

namespace engine {
class Camera;
}

// Small aids for a developer's own scenes.
namespace game {

/// Lines its children up `k` + 1 apart, and slides the row by `p`.
class TestSortPositon : public Component {
 public:
  static void Describe(Schema<TestSortPositon>& schema);

  float k = 1;
  float p = 1;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
};

/// Shows one entry of the wave table in `data`, and rebuilds or saves the table on request.
class TestWaveData : public Component {
 public:
  static void Describe(Schema<TestWaveData>& schema);
  void save();

  WaveEnemyInfo data;
  int level = 0;
  int wave = 0;
  bool bsave = false;
  bool reset = false;

 private:
  void OnFrame() override;
};

/// Logs what lies under the point where the pointer was last pressed.
class FireShells : public Component {
 public:
  static void Describe(Schema<FireShells>& schema);

  void FireShell();
  /// Shows the shell again if it is hidden at its resting place.
  Routine HeavyLoading();

  /// The point aimed at, and the position of what was hit.
  Vec3 target{0};
  Vec3 collider{0};

 private:
  void OnFrame() override { FireShell(); }

  Ref<Object> shell0, shellPos;
  Ref<engine::Camera> UIcamera, rootCamera;
  /// In the viewport.
  Vec3 shellsTaget{0};
};

}  // namespace game
