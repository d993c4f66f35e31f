/*
 * Puts a turret together from its template's settings. Init adds the collider, builds the guns in
 * one of two ways, adds the aura, chest and opening effect, and then copies the remaining settings
 * to the turret and its projectile effect. Both of these components must already sit on the
 * builder's object. The old way clones sorted parts once per muzzle, while the new way clones one
 * rigged actor and hangs the muzzles on its tagged bones. Either way the guns end up below
 * BodyTransform.
 */
#include "battle/turrets/turret_builder.h"

#include "battle/board/turret_instance.h"
#include "battle/effects/scene_effects.h"
#include "battle/mesh_list.h"
#include "battle/turrets/animator_player.h"
#include "battle/turrets/fire_effects.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/projectiles.h"
#include "core/data/common.h"
#include "core/economy/treasure_chest_control.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/physics/physics.h"
#include "tools/timing/cooldown.h"

namespace game {
namespace {

/// The size of a cloned gun part, by mesh index; the last fifteen meshes repeat the first.
constexpr std::array<float, 30> meshScales = {1,    1,    1,    1,    0.1f,  0.6f, 0.7f, 0.7f,  0.8f,  0.65f,
                                              0.7f, 0.7f, 0.7f, 0.7f, 0.9f,  0.7f, 0.7f, 0.45f, 0.85f, 0.7f,
                                              0.7f, 0.7f, 0.7f, 0.7f, 0.55f, 0.7f, 0.7f, 0.8f,  0.7f,  0.9f};
/// By level, repeating in the same way.
constexpr std::array<float, 30> levelXuanyunX = {0, 0, 30, 0, 0, 20, 0, 30, 0,   0, 0, 20, 0, 0, 30,
                                                 0, 0, 20, 0, 0, 30, 0, 0,  200, 0, 0, 40, 0, 0, 20};

const Vec3 kAuraOffset{0, -0.39f, 0};
const Vec3 kColliderCenter{0, 0.63f, 0};
constexpr float kColliderSize = 2;

/// A muzzle's z axis points backwards.
Object& AddMuzzle(Object& parent, size_t index, const Vec3& position) {
  Object& point = Object::Create("projectilePoint" + std::to_string(index), parent);
  point.SetLocalPosition(position);
  point.SetLocalEuler({0, 180, 0});
  return point;
}

}  // namespace

void ShootBuildBase::Describe(Schema<ShootBuildBase>& schema) {
  schema.Field("notRotable", &ShootBuildBase::notRotable).Field("Rotable", &ShootBuildBase::Rotable);
  schema.Field("Weapons", &ShootBuildBase::Weapons);
}

// The lists are emptied first, so sorting again does not enter a child twice.
void ShootBuildBase::Init() {
  const std::string& name = GetObject().Name();
  notRotable = Rotable = Weapons = {};
  for (const Ref<Object>& child : GetObject().Children()) pushByName(*child, name + "_3", name + "_1", name + "_2");
}

void ShootBuildBase::pushByName(Object& child, const std::string& notRotableName, const std::string& RotableName,
                                const std::string& WeaponsName) {
  // The name may hold the part anywhere, and the first match wins in the order of the tests. Below
  // an actor "Gun", the child "Gun_2" is a gun, but "Gun_10" counts as a turning part because it
  // contains "Gun_1". Children that match nothing are left out.
  const auto isNamed = [&](const std::string& part) { return child.Name().find(part) != std::string::npos; };
  if (isNamed(notRotableName)) {
    notRotable.emplace_back(child);
  } else if (isNamed(RotableName)) {
    Rotable.emplace_back(child);
  } else if (isNamed(WeaponsName)) {
    Weapons.emplace_back(child);
  }
}

void TurretBuilder::anyType2::Describe(Schema<anyType2>& schema) {
  schema.Field("projectile_point_position", &anyType2::projectile_point_position);
  schema.Field("projectile_point_positions", &anyType2::projectile_point_positions);
}

// The list replaces the single point and is not added to it. The result is never empty, so each
// gun gets at least one muzzle.
std::vector<Vec3> TurretBuilder::anyType2::Points() const {
  return projectile_point_positions.empty() ? std::vector{projectile_point_position} : projectile_point_positions;
}

void TurretBuilder::anyType1::Describe(Schema<anyType1>& schema) {
  schema.Base<anyType2>().Field("Movement_z", &anyType1::Movement_z).Field("squeeziness", &anyType1::squeeziness);
  schema.Field("Movement_Return_Time", &anyType1::Movement_Return_Time);
  schema.Field("degreesPerShot", &anyType1::degreesPerShot);
}

void TurretBuilder::Describe(Schema<TurretBuilder>& schema) {
  schema.Field("type", &TurretBuilder::type)
      .Field("meshListIndex", &TurretBuilder::meshListIndex)
      .Field("buildBase", &TurretBuilder::buildBase)
      .Field("BodyTransform", &TurretBuilder::BodyTransform)
      .Field("oldDatas", &TurretBuilder::oldDatas)
      .Field("oldRootAnimator", &TurretBuilder::oldRootAnimator)
      .Field("newDatas", &TurretBuilder::newDatas)
      .Field("pickEnemyDelay", &TurretBuilder::pickEnemyDelay)
      .Field("X_AxisRotationEnabled", &TurretBuilder::X_AxisRotationEnabled)
      .Field("isSerialShooting", &TurretBuilder::isSerialShooting)
      .Field("MuzzleParticalSystemPrefab", &TurretBuilder::MuzzleParticalSystemPrefab)
      .Field("CooldownTime", &TurretBuilder::CooldownTime)
      .Field("zidanPrefab", &TurretBuilder::zidanPrefab)
      .Field("zidanPrefab2", &TurretBuilder::zidanPrefab2)
      .Field("zidanSpeed", &TurretBuilder::zidanSpeed)
      .Field("isSlerped", &TurretBuilder::isSlerped)
      .Field("progressionCurve", &TurretBuilder::progressionCurve);
}

MergeTurret& TurretBuilder::Turret() const { return *GetComponent<MergeTurret>(); }

// Call it once per turret: a second run would add another collider and append the guns again.
void TurretBuilder::Init() {
  auto& collider = GetObject().AddComponent<engine::BoxCollider>();
  collider.center = kColliderCenter;
  collider.size = Vec3(kColliderSize);
  type == TurretBuilderType::eNew ? buildNew(newDatas) : buildOld(oldDatas);
  AddBoardParts();
  CopySettings();
}

// Needs the MeshList instance to exist. The aura and the chest are made inactive here, and the
// handles in the instance component are what shows them later.
void TurretBuilder::AddBoardParts() {
  const MeshList& registry = *MeshList::Instance;
  auto& instance = GetObject().AddComponent<MergeTurretInstance3D>();
  instance._RotationRoot = BodyTransform;

  // Auras are listed by level, level 1 at index 0. A level beyond the list throws.
  const auto& auras = registry.GetComponentInChildren<weiqis>()->weiqiss;
  instance._weiqi = CloneAndMoveParentTo(auras.at(Turret().Level() - 1)->GetObject(), GetObject());
  instance._weiqi->SetLocalPosition(kAuraOffset);
  instance._weiqi->SetActive(false);

  // The plain box is used only if the builder setting is on and the chest is not forced; in the
  // other three cases the turret comes in the treasure chest.
  const bool isPackage = !Common::CM_UseBuilder || TreasureChestControl::forceGaoji;
  instance._chestContainer =
      CloneAndMoveParentTo(isPackage ? *registry.treasureChest : *registry.boxPrefab, GetObject());
  instance._chestContainer->SetActive(false);

  instance._BoxOpenParticle = engine::Instantiate(*registry.BoxOpenParticle, GetObject());
  instance._BoxOpenParticle->GetObject().SetLocalPosition(Vec3(0));
}

void TurretBuilder::CopySettings() {
  MergeTurret& turret = Turret();
  turret._bodyTransform = BodyTransform;
  turret._pickEnemyDelay = pickEnemyDelay;
  turret._xAxisRotationEnabled = X_AxisRotationEnabled;
  turret._muzzleParticleSystemPrefab = MuzzleParticalSystemPrefab;
  turret._isSerialShooting = isSerialShooting;
  // Levels past the table start over: level 3 and level 33 both read index 2, which gives 30.
  turret.xuanyunX = levelXuanyunX[(turret.Level() - 1) % levelXuanyunX.size()];
  turret.GetCooldown().SetCooldownTime(CooldownTime);

  MergeTurretProjectileEffect& effect = *GetComponent<MergeTurretProjectileEffect>();
  effect._projectile = zidanPrefab;
  effect._projectile2 = zidanPrefab2;
  effect._isSlerped = isSlerped;
  effect._projectileSpeed = zidanSpeed;
  effect._progressionCurve = progressionCurve;
}

// Each entry becomes one weapon with its own mount, and the mount is what turns and recoils.
// buildBase must be sorted already, as its lists are read here without calling Init on it.
void TurretBuilder::buildOld(const std::vector<anyType1>& OldDatas) {
  MergeTurret& turret = Turret();
  turret.type = WeaponType::eWeaponType1;
  turret._characterAnimator = oldRootAnimator;
  for (size_t i = 0; i < OldDatas.size(); ++i) {
    const anyType1& data = OldDatas[i];
    Object& mount = Object::Create("weapon", BodyTransform);
    auto& recoil = mount.AddComponent<WeaponAnimator>();
    recoil._movementZ = data.Movement_z;
    recoil._movementReturnTime = data.Movement_Return_Time;
    recoil._squeeziness = data.squeeziness;
    recoil._degreesPerShot = data.degreesPerShot;

    Weapon& weapon = turret._weapons.emplace_back();
    weapon.Animator = recoil;
    // An entry with three muzzle points gets three copies of the same gun on one mount, each with
    // its own muzzle. Entry i takes gun i, and having more entries than guns throws.
    for (const Vec3& position : data.Points()) {
      Object& gun = CloneAndMoveParentTo(*buildBase->Weapons.at(i), mount);
      // Indexes past the table wrap around: mesh 34 reads index 4 and gets a size of 0.1.
      gun.SetLocalScale(meshScales[meshListIndex % meshScales.size()]);
      recoil._squeezeTransform = gun;
      weapon.ProjectilePoint.emplace_back(AddMuzzle(gun, weapon.ProjectilePoint.size(), position));
    }
    // The shared parts are cloned along with the first gun only, or each further gun would add a
    // second set. Turning parts go on that gun's mount, while the fixed ones go on the body, which
    // aiming the mount does not turn.
    if (i > 0) continue;
    for (const Ref<Object>& part : buildBase->Rotable) CloneAndMoveParentTo(*part, mount).SetLocalScale(1);
    for (const Ref<Object>& part : buildBase->notRotable) CloneAndMoveParentTo(*part, *BodyTransform).SetLocalScale(1);
  }
}

void TurretBuilder::buildNew(const std::vector<anyType2>& data) {
  MergeTurret& turret = Turret();
  turret.type = WeaponType::eWeaponType2;
  Object& mount = Object::Create("weapon", BodyTransform);
  Object& actor = CloneAndMoveParentTo(*MeshList::Instance->ActorMeshList.at(meshListIndex), mount);
  actor.SetLocalPosition(Vec3(0));
  actor.SetLocalScale(1);
  // The clone is switched on whatever the state of the actor it was taken from.
  actor.SetActive(true);
  turret._characterAnimator = actor.GetComponent<engine::Animator>();
  actor.GetComponent<WeaponInvokeAnimator>()->Invoker = turret;

  // From here on buildBase refers to the clone's own parts, in place of whatever the template had
  // set.
  buildBase = actor.GetOrAddComponent<ShootBuildBase>();
  buildBase->Init();
  // This walks the sorted list and not the actor's children, since SetParent changes those. It
  // also comes before the search for bones, so bones inside a fixed part are not found.
  for (const Ref<Object>& part : buildBase->notRotable) part->SetParent(BodyTransform);

  std::vector<Ref<Object>> bones;
  findWithTag(actor, "BonePao", bones);
  // The loop below reads bones[i] without a bounds check, so too few bones must be caught here.
  // Two guns with one bone throw; spare bones are ignored.
  if (bones.size() < data.size()) throw engine::Error("{} needs a bone tagged BonePao for each gun", actor.Name());
  // Gun i belongs to the i-th bone that findWithTag returns, so reordering the actor's hierarchy
  // moves the muzzles to other bones. All muzzles of one gun share its bone.
  for (size_t i = 0; i < data.size(); ++i) {
    Weapon2& weapon = turret._weapon2s.emplace_back();
    weapon.rotateRoot = BodyTransform;
    for (const Vec3& position : data[i].Points()) {
      weapon.ProjectilePoint.emplace_back(AddMuzzle(*bones[i], weapon.ProjectilePoint.size(), position));
    }
  }
}

Object& TurretBuilder::CloneAndMoveParentTo(const Object& values, Object& parent) {
  return engine::Instantiate(values, parent);
}

void TurretBuilder::findWithTag(const Object& go, std::string_view strTag, std::vector<Ref<Object>>& result) {
  for (const Ref<Object>& child : go.Children()) {
    // Going down before testing the child puts nested matches first: if A holds B, C follows A,
    // and all are tagged, the result is B, A, C. The object passed in is not tested itself.
    findWithTag(*child, strTag, result);
    if (child->Tag() == strTag) result.push_back(child);
  }
}

}  // namespace game
