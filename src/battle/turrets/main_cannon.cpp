/*
 * Runs the player's cannon, its crosshair and camera, and the drone's gun. Each frame the
 * crosshair casts a ray through its position and hands the result to `CameraShoot::fire`, which
 * only stores it; the cannon's own frame decides whether a burst goes out. Both guns take their
 * rhythm from `BurstShooter` and their damage from the earnings of the highest turret level. The
 * camera rotator watches `CameraShoot::instance` to learn when to follow drags and when to turn
 * back.
 */
#include "battle/turrets/main_cannon.h"

#include "battle/effects/shakes.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "battle/turrets/projectiles.h"
#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/economy/economy_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tweens/tween.h"
#include "sdk/haptics.h"

namespace game {
namespace {

using engine::Input;

/// The shells come down from all over the sky around the map's cannon point.
const Vec3 kOriginScatter{50, 50, 1};

/// What the drone's damage is divided by, for each highest turret level; later levels use the last.
constexpr std::array<double, 30> damgescales = {
    0.40104164635387,  3.92000245319125,  3.93333649910683,  0.252747002381598, 13.3333153864196,  0.938775725749844,
    0.620154755773865, 0.773437345562831, 0.615384634246024, 1.06976807233286,  0.916666952777756, 47.6551673814424,
    0.625001646148671, 6.18553351299526,  1.45454219489607,  0.522727282088232, 1.33101674403239,  1.49500032053969,
    88.3530217798747,  2.37500059697,     3.2653074797301,   0.353846247870694, 12.1684925569814,  0.617284138508911,
    0.659400948097776, 0.119542615034306, 0.117827894881606, 0.116514672851194, 0.146341465011244, 79.023779503734};

float HighestUnitEarnings() {
  return EconomyManager::instance()->GetUnitEarnings(MergeProgress::Instance().HighestUpgradeLevel());
}

}  // namespace

void BurstShooter::Describe(Schema<BurstShooter>& schema) {
  schema.Field("bulletPrefab", &BurstShooter::bulletPrefab);
  schema.Field("ShootCountPerSecond", &BurstShooter::ShootCountPerSecond);
}

// Call it at most once a frame, since each call adds the frame's time. The timer restarts from
// zero: at 2 bursts a second, a frame that brings it to 0.52 fires, and the extra 0.02 is dropped.
// A rate of zero or less becomes 1, which keeps the division valid.
bool BurstShooter::IsBurstDue() {
  if (ShootCountPerSecond <= 0) ShootCountPerSecond = 1;
  timeParsed += Time::Delta();
  if (timeParsed <= 1 / ShootCountPerSecond) return false;
  timeParsed = 0;
  return true;
}

void CameraShoot::Describe(Schema<CameraShoot>& schema) {
  schema.Base<BurstShooter>().Field("firePoint", &CameraShoot::firePoint).Field("guideHand", &CameraShoot::guideHand);
}

// Each switching-on starts a full firing period with the crosshair centred on its anchor. The time
// of the last shot is stamped here, at the start, not when the firing ends.
void CameraShoot::OnEnable() {
  BurstShooter::OnEnable();
  timeParsedTotal = 0;
  engine::RectTransform::Of(*firePoint).SetAnchoredPosition({0, 0});
  guideHand->SetActive(true);
  MergeProgress::Instance().zhupaoShejiShiJianLast = Time::LocalNow();
}

void CameraShoot::fire(std::optional<EnemyOrTargetPosition> target) {
  bFire = true;
  _m_target = target;
}

void CameraShoot::OnFrame() {
  timeParsedTotal += Time::Delta();
  if (timeParsedTotal > Common::SUPPORTGUN_FIRETIME) return GetObject().SetActive(false);
  if (Input::PointerPressed()) guideHand->SetActive(false);
  // The order matters: the timer stands still until `fire` is first called, but after that a burst
  // that falls due with no target or no finger down is spent, not saved.
  if (!bFire || !IsBurstDue() || !_m_target || !Input::PointerHeld()) return;
  for (int i = 0; i < kBulletsPerBurst; ++i) FireBullet();
}

// Needs `_m_target` to be set; `OnFrame` checks that.
void CameraShoot::FireBullet() const {
  constexpr int kCannonUpgrade = 0;
  constexpr float kBasePercent = 50;
  sdk::Haptic();
  const Ref<MergeEnemy> enemy = _m_target->enmey;
  // The enemy may have gone since it was aimed at. Its target holds no ground point, so without
  // this the shell would go to the world's origin.
  if (_m_target->m_type == EnemyOrTargetPosition::eType::EnemyObj && !enemy) return;

  Vec3 origin = LevelSwitch::instance->currentLevel->zhuopaoTrans->Position();
  for (int axis = 0; axis < 3; ++axis) origin[axis] += kOriginScatter[axis] * engine::Random().Range(-1.0f, 1.0f);
  // The upgrade level adds to a base of 50 percent: at level 10, earnings of 200 give 200 * 60 /
  // 100 = 120 damage a shell.
  const float percent = static_cast<float>(MergeProgress::Instance().skillLevel()[kCannonUpgrade]) + kBasePercent;
  engine::Instantiate(*bulletPrefab)
      .Fire(Shot::FromCannon(origin, enemy ? enemy->Position() : _m_target->worldpos,
                             enemy ? &enemy->GetObject() : nullptr, HighestUnitEarnings() * percent / 100));
}

// The crosshair moves before the pick, because the ray starts from its position. It reports even
// with the finger up; the cannon checks for the finger itself.
void zhunxinDrag::OnFrame() {
  if (Input::PointerHeld()) GetObject().SetPosition({Input::PointerPosition(), 0});
  GetComponentInParent<CameraShoot>()->fire(PickTarget());
}

// An enemy wins over the ground behind it, and no hit at all gives no target, which holds the
// cannon's fire. The pick also colours the crosshair.
std::optional<EnemyOrTargetPosition> zhunxinDrag::PickTarget() {
  using enum EnemyOrTargetPosition::eType;
  const MeshList& registry = *MeshList::Instance;
  const engine::Ray ray = registry.mainCamera->ScreenRay(Position());
  const auto onEnemy = engine::Raycast(ray, engine::MaskOf("Ground Enemy"));
  const Ref<MergeEnemy> enemy = onEnemy ? onEnemy->GetObject().GetComponent<MergeEnemy>() : nullptr;
  GetComponent<engine::Image>()->SetColor(enemy ? registry.cameraShootAttackColor : registry.cameraShootNormalColor);
  if (enemy) return EnemyOrTargetPosition{.m_type = EnemyObj, .enmey = enemy};

  if (const auto ground = engine::Raycast(ray, engine::MaskOf("Drag3D"))) {
    return EnemyOrTargetPosition{.m_type = Postion, .worldpos = ground->point};
  }
  engine::LogInfo("Drag3D hit 0 result ");
  return std::nullopt;
}

bool ZhunXinRotator::IsAiming() { return CameraShoot::instance && CameraShoot::instance->IsActiveAndEnabled(); }

void ZhunXinRotator::OnFrame() {
  if (!IsAiming()) return Settle();
  Drag(engine::Camera::Main()->GetObject(), *GetComponentInParent<Shakeable>());
}

void ZhunXinRotator::Drag(Object& camera, Shakeable& rig) {
  constexpr float kShakeForce = 5;
  if (Input::PointerPressed()) {
    bStartDrag = true;
    vecPosStart = Input::PointerPosition();
    startRotation = camera.LocalEuler();
    // Only the first press of a firing records the rest, so later drags can't replace it with an
    // angle already turned. A settling tween still running would fight the drag, so it is stopped.
    if (!_rest) {
      engine::StopTweens(camera);
      _rest = startRotation;
    }
  }
  if (Input::PointerReleased() && std::exchange(bStartDrag, false)) {
    vecPosStart = Vec2(0);
    startRotation = Vec3(0);
    rig.stop();
  }
  if (!bStartDrag) return;

  if (!rig.IsShakingSteadily()) {
    engine::LogInfo("Drag");
    rig.ShakeOnUpdate(kShakeForce, 1);
  }
  // Measured from the press, not from the last frame, so nothing accumulates. A drag of 100 across
  // and 50 up at 0.03 turns the camera by 3 degrees of yaw and -1.5 of pitch.
  const Vec2 turn = (Input::PointerPosition() - vecPosStart) * _degreesPerPixel;
  camera.SetLocalEuler(startRotation + Vec3(-turn.y, turn.x, 0));
}

// Runs on every frame without aiming and again on disabling; the exchanges clear the state, so
// only the first call after a drag has an effect.
void ZhunXinRotator::Settle() {
  if (std::exchange(bStartDrag, false)) {
    if (const Ref<Shakeable> rig = GetComponentInParent<Shakeable>()) rig->stop();
  }
  const std::optional<Vec3> rest = std::exchange(_rest, std::nullopt);
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (rest && camera)
    engine::TweenLocalEuler(camera->GetObject(), *rest, _settleSeconds).With(engine::Ease::easeOutSine);
}

void WrShoot::OnFrame() {
  if (!IsBurstDue() || !_m_target) return;
  // Keeps the table index valid: level 0 reads the first entry, and level 35 the thirtieth.
  const int level = std::clamp<int>(MergeProgress::Instance().HighestUpgradeLevel(), 1, damgescales.size());
  const auto damage = static_cast<float>(HighestUnitEarnings() / damgescales[level - 1]);
  for (int i = 0; i < kBulletsPerBurst; ++i) {
    engine::Instantiate(*bulletPrefab).Fire(Shot::FromCannon(Position(), _m_target->Position(), _m_target, damage));
  }
}

}  // namespace game
