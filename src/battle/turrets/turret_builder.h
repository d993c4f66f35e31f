#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class MergeTurret;
class ProjectileFxBase;

/// Sorts the children of an actor named N: "N_1" turns with the gun, "N_2" is a gun, "N_3" stays put.
class ShootBuildBase : public Component {
 public:
  static void Describe(Schema<ShootBuildBase>& schema);

  void Init();
  void pushByName(Object& child, const std::string& notRotableName, const std::string& RotableName,
                  const std::string& WeaponsName);

  std::vector<Ref<Object>> notRotable, Rotable, Weapons;
};

/// Assembles a turret from the numbers of its template when it is created: body, guns, collider, chest and effects.
class TurretBuilder : public Component {
 public:
  /// `eOld` clones the parts of a sorted actor; `eNew` takes a rigged actor whose muzzle bones are tagged "BonePao".
  enum class TurretBuilderType { eOld, eNew };

  /// One gun of a rigged actor: where its muzzles lie. Without a list it has the one point.
  struct anyType2 {
    static void Describe(Schema<anyType2>& schema);
    std::vector<Vec3> Points() const;

    Vec3 projectile_point_position{0};
    std::vector<Vec3> projectile_point_positions;
  };

  /// One gun made of parts, with its recoil.
  struct anyType1 : anyType2 {
    static void Describe(Schema<anyType1>& schema);

    float Movement_z = 0;
    float Movement_Return_Time = 0;
    float squeeziness = 0;
    int degreesPerShot = 0;
  };

  static void Describe(Schema<TurretBuilder>& schema);
  static Object& CloneAndMoveParentTo(const Object& values, Object& parent);
  /// Appends the descendants with that tag, each after its own descendants.
  static void findWithTag(const Object& go, std::string_view strTag, std::vector<Ref<Object>>& result);

  void Init();
  void buildOld(const std::vector<anyType1>& OldDatas);
  void buildNew(const std::vector<anyType2>& data);

 private:
  MergeTurret& Turret() const;
  void AddBoardParts();
  void CopySettings();

  TurretBuilderType type = TurretBuilderType::eOld;
  int meshListIndex = 0;
  Ref<ShootBuildBase> buildBase;
  Ref<Object> BodyTransform;
  std::vector<anyType1> oldDatas;
  Ref<engine::Animator> oldRootAnimator;
  std::vector<anyType2> newDatas;

  float pickEnemyDelay = 0.2f;
  bool X_AxisRotationEnabled = false;
  bool isSerialShooting = false;
  Ref<engine::ParticleSystem> MuzzleParticalSystemPrefab;
  float CooldownTime = 1;
  /// "Zidan" is a projectile.
  Ref<ProjectileFxBase> zidanPrefab, zidanPrefab2;
  float zidanSpeed = 50;
  bool isSlerped = false;
  engine::Curve progressionCurve;
};

}  // namespace game
