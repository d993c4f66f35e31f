#pragma once

#include <vector>

#include "tools/prelude.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace game {

class DeleteButton3dAnimatorsPlayer;
class EnemyPathes;
class MergeTurretBase;

/// One map of the battlefield: its lanes, its pads and where the camera stands.
class Level : public Component {
 public:
  static void Describe(Schema<Level>& schema);

  /// The pads' objects, in slot order.
  const std::vector<Ref<Object>>& ListTowerBaseTransform() const { return _listTowerBaseTransform; }
  std::vector<Ref<MergeTurretBase>> GetListTowerBase() const;

  Ref<EnemyPathes> path;
  Ref<DeleteButton3dAnimatorsPlayer> deleteButtonAnimPlayer;
  Ref<Object> baseRoot;
  /// The camera root's local position, and its rotation in degrees.
  Vec3 cameraPos{0};
  Vec3 rotation{0};
  /// Where the main cannon stands.
  Ref<Object> zhuopaoTrans;
  /// This is the map being played.
  bool isStart = false;

 private:
  void OnCreate() override;

  std::vector<Ref<Object>> _listTowerBaseTransform;
};

/// The sun of a group of maps.
struct LightPreset {
  static void Describe(Schema<LightPreset>& schema);

  Vec3 rotation{0};
  Color color;
};

/// Keeps exactly one map active: the saved one at the start, then whichever is asked for.
class LevelSwitch : public Component {
 public:
  static inline Ref<LevelSwitch> instance;

  static void Describe(Schema<LevelSwitch>& schema);

  /// Shows that map, counting from 1, or the nearest there is. `withCrotine` also restarts the wave. The saved map
  /// number is the caller's to change.
  void switchLevel(int level, bool withCrotine);
  /// Preset 1 or 2; any other changes nothing.
  void SetLight(int type);
  /// The camera that looks at the battlefield.
  Ref<engine::Camera> MapCamera() const;

  std::vector<Ref<Level>> levelList;
  Ref<Object> cameraRoot;
  Ref<Level> currentLevel;
  /// The map number shown at the start.
  int nowLevel = 0;

 private:
  void OnCreate() override;

  Ref<engine::Light> lightSetting;
  std::vector<LightPreset> _lightPresets;
};

/// Two anchor points for effects that come out of either side of something.
class LeftRightOffset : public Component {
 public:
  static void Describe(Schema<LeftRightOffset>& schema);

  Ref<Object> left;
  Ref<Object> right;
};

}  // namespace game
