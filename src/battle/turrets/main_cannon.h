#pragma once

#include "tools/prelude.h"

namespace game {

class MergeEnemy;
class ProjectileFx;
class Shakeable;

/// What lies under the crosshair.
struct EnemyOrTargetPosition {
  enum class eType { EnemyObj, Postion };

  eType m_type = eType::Postion;
  Vec3 worldpos{0};
  Ref<MergeEnemy> enmey;
};

/// Counts out bursts of three bullets at a steady rate.
class BurstShooter : public Component {
 public:
  static void Describe(Schema<BurstShooter>& schema);

 protected:
  static constexpr int kBulletsPerBurst = 3;

  void OnEnable() override { timeParsed = 0; }
  /// Lets this frame pass; true when a burst is due.
  bool IsBurstDue();

  Ref<ProjectileFx> bulletPrefab;

 private:
  float ShootCountPerSecond = 1;
  float timeParsed = 0;
};

/// The main cannon: from being switched on until its time is up, it shells the crosshair while the finger is down.
class CameraShoot : public BurstShooter {
 public:
  static inline Ref<CameraShoot> instance;

  static void Describe(Schema<CameraShoot>& schema);

  void fire(std::optional<EnemyOrTargetPosition> target);
  void stop() { bFire = false; }

  /// The crosshair.
  Ref<Object> firePoint;

 private:
  void OnEnable() override;
  void OnFirstFrame() override { instance = this; }
  void OnFrame() override;
  void FireBullet() const;

  Ref<Object> guideHand;
  bool bFire = false;
  std::optional<EnemyOrTargetPosition> _m_target;
  float timeParsedTotal = 0;
};

/// The crosshair ("zhunxin"): it follows the finger and tells the cannon among its parents what it covers.
class zhunxinDrag : public Component {
  void OnFrame() override;
  std::optional<EnemyOrTargetPosition> PickTarget();
};

/// Turns the main camera with a drag, and shakes the rig meanwhile. It acts only while the cannon's crosshair is up,
/// and once the cannon falls silent it swings the camera back to where it rested before the first drag.
class ZhunXinRotator : public Component {
 public:
  static void Describe(Schema<ZhunXinRotator>& schema) {
    schema.Field("_degreesPerPixel", &ZhunXinRotator::_degreesPerPixel);
    schema.Field("_settleSeconds", &ZhunXinRotator::_settleSeconds);
  }

 private:
  void OnFrame() override;
  void OnDisable() override { Settle(); }
  static bool IsAiming();
  void Drag(Object& camera, Shakeable& rig);
  /// Ends a drag and turns the camera back to its rest.
  void Settle();

  bool bStartDrag = false;
  Vec2 vecPosStart{0};
  Vec3 startRotation{0};
  /// The camera's angles before the first drag of this firing, while it is turned away from them.
  std::optional<Vec3> _rest;
  /// How far a drag turns the camera, in degrees a unit of the screen. The view turns towards the finger, so a zombie
  /// comes under the crosshair after a good deal less travel than the distance between them: about a third.
  float _degreesPerPixel = 0.03f;
  float _settleSeconds = 0.4f;
};

/// A drone's ("wurenji") gun: it fires at whatever it was last handed.
class WrShoot : public BurstShooter {
 public:
  static inline Ref<WrShoot> instance;

  void fire(Ref<Object> target) { _m_target = target; }
  void stop() { _m_target = nullptr; }

 private:
  void OnFirstFrame() override { instance = this; }
  void OnFrame() override;

  Ref<Object> _m_target;
};

}  // namespace game
