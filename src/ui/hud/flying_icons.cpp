/*
 * Carries granted coins and gems into the balance by way of icons that fly to a counter. A grant
 * enters `_unspawned` when its routine runs, passes share by share into the payloads of the icons,
 * and reaches `MergeProgress` when an icon arrives or is destroyed. At each step an amount sits in
 * just one place, so the `Owing` handlers can add up the list and the icons without counting
 * anything twice, and the `Wiped` handlers empty both. Coins for killed enemies use the same icons
 * with an empty payload.
 */
#include "ui/hud/flying_icons.h"

#include "core/boot/level_switch.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "sdk/haptics.h"
#include "tools/numbers/float_util.h"

namespace game {
namespace {

using engine::Lerp;

constexpr float kPopUpShare = 0.3f;
// Needed because steps of a fixed share never quite reach the goal. At speed 0.3 a gap of 100
// shrinks to 70, 49, 34.3, 24 and 16.8, so the icon arrives on the fifth frame.
constexpr float kArrivalDistance = 20;
constexpr float kLargestPop = 1.5f;
/// The kill coin's picture is tiny, so it shrinks to nothing as it flies.
constexpr float kKillCoinScale = 200;

/// Adds what it carries to what a save holds as paid.
void Count(const Payload& payload, MergeProgress::Owed& owed) {
  owed.gold += payload.coin;
  owed.gems = tools::SaturatingAdd(owed.gems, payload.gem);
}

}  // namespace

// Empties itself before it touches the balance, so a second call, such as the one from `OnDestroy`
// after `Arrive`, pays nothing more.
void Payload::Pay() {
  const Payload due = std::exchange(*this, {});
  if (due.coin != 0) MergeProgress::Instance().ChangeGold(due.coin);
  if (due.gem != 0) MergeProgress::Instance().ChangeGems(due.gem);
}

void CurrencyIcon::Describe(Schema<CurrencyIcon>& schema) {
  schema.Field("flyWait", &CurrencyIcon::flyWait)
      .Field("jumpImage", &CurrencyIcon::jumpImage)
      .Field("isVibrate", &CurrencyIcon::isVibrate);
}

void CoinImageMover::Describe(Schema<CoinImageMover>& schema) {
  schema.Base<CurrencyIcon>().Field("coinUiTransform", &CoinImageMover::target).Field("speed", &CoinImageMover::speed);
}

void GemImageMover::Describe(Schema<GemImageMover>& schema) {
  schema.Base<CurrencyIcon>().Field("gemUiTransForm", &GemImageMover::target).Field("moveSpeed", &GemImageMover::speed);
}

void CurrencyIcon::OnCreate() {
  MergeProgress::Owing.Subscribe(this, [this](MergeProgress::Owed& owed) { Count(payload, owed); });
  // The icon still flies on after a wipe, but has nothing to pay.
  MergeProgress::Wiped.Subscribe(this, [this] { payload = {}; });
}

void CurrencyIcon::OnFirstFrame() {
  timer = Time::RealNow();
  GetObject().SetLocalScale(0);
}

void CurrencyIcon::OnFrame() {
  Object& icon = GetObject();
  // The payload is not lost here, since `OnDestroy` pays it.
  if (!target) return icon.Destroy();
  const Vec3 goal(Vec2(target->Position()), 0);
  // The wait runs on real time, but the growth goes by the frame: towards a scale of 1.2 it gives
  // 0.36, then 0.612.
  if (Time::RealNow() - timer <= flyWait) {
    icon.SetLocalScale(Lerp(icon.LocalScale(), localScaleVector3, kPopUpShare));
  } else {
    icon.SetPosition(Lerp(icon.Position(), goal, speed));
    icon.SetLocalScale(Lerp(icon.LocalScale(), Vec3(1), speed / 2));
  }
  // Only the height is compared, so distance to the side does not delay the arrival.
  if (std::abs(icon.Position().y - goal.y) < kArrivalDistance) Arrive();
}

void CurrencyIcon::Arrive() {
  if (jumpImage) {
    Object& flash = engine::Instantiate(*jumpImage, target->Position(), target->Rotation(), target);
    flash.SetActive(true);
    flash.SetSiblingIndex(0);
  }
  if (isVibrate) sdk::Haptic();
  payload.Pay();
  GetObject().Destroy();
}

void CoinAndGemController::Describe(Schema<CoinAndGemController>& schema) {
  using Self = CoinAndGemController;
  schema.Field("coinImage", &Self::coinImage)
      .Field("gemImage", &Self::gemImage)
      .Field("coinMoveToPos", &Self::coinMoveToPos)
      .Field("gemMoveToPos", &Self::gemMoveToPos)
      .Field("spawnWait", &Self::spawnWait)
      .Field("spread", &Self::spread);
}

void CoinAndGemController::OnCreate() {
  instans = this;
  MergeProgress::Owing.Subscribe(this, [this](MergeProgress::Owed& owed) {
    for (const std::shared_ptr<Payload>& left : _unspawned) Count(*left, owed);
  });
  // Emptied in place, because the running routines hold these same objects; the icons they make
  // later then carry nothing.
  MergeProgress::Wiped.Subscribe(this, [this] {
    for (const std::shared_ptr<Payload>& left : _unspawned) *left = {};
  });
}

void CoinAndGemController::SpawnCoinsOrGems(CoinOrGenType type, int count, float value) {
  if (type == CoinOrGenType::Coin) SpawnCoinsByCount(count, value);
  if (type == CoinOrGenType::Gem) SpawnGemsByCount(count, engine::ToInt(value));
}

void CoinAndGemController::SpawnCoinsOrGems(CoinOrGenType type, int count, Vec3 startPos, float value) {
  if (type == CoinOrGenType::Coin) SpawnCoinsByCountWithStartPos(count, startPos, value);
  if (type == CoinOrGenType::Gem) SpawnGemsByCountWithStartPos(count, startPos, value);
}

void CoinAndGemController::SpawnCoinsByCountWithStartPos(int count, Vec3 startPos, float value) {
  StartRoutine(SpawnCoinsOnceWithStartPosCoroutine(count, startPos, value));
}

void CoinAndGemController::SpawnGemsByCountWithStartPos(int gemGetCount, Vec3 startPos, float value) {
  StartRoutine(SpawnGemsWithStartPosCoroutine(gemGetCount, startPos, engine::ToInt(value)));
}

Routine CoinAndGemController::SpawnCoinsOnceCoroutine(int count, float value) {
  return Spawn(CoinOrGenType::Coin, count, {.coin = value}, {});
}

Routine CoinAndGemController::SpawnGemsCoroutine(int count, int gemValue) {
  return Spawn(CoinOrGenType::Gem, count, {.gem = gemValue}, {});
}

Routine CoinAndGemController::SpawnCoinsOnceWithStartPosCoroutine(int count, Vec3 startPos, float value) {
  return Spawn(CoinOrGenType::Coin, count, {.coin = value}, startPos);
}

Routine CoinAndGemController::SpawnGemsWithStartPosCoroutine(int count, Vec3 startPos, int gemValue) {
  return Spawn(CoinOrGenType::Gem, count, {.gem = gemValue}, startPos);
}

// Ten gems on four icons go out as 2, 2, 2 and 4. Three gems on five icons are not split: the
// icons fly empty, and the 3 are paid after the last wait. With a count of 0 no icon is made and
// the grant is paid without a wait.
Routine CoinAndGemController::Spawn(CoinOrGenType type, int count, Payload grant, std::optional<Vec3> startPos) {
  const auto left = std::make_shared<Payload>(grant);
  _unspawned.push_back(left);
  const bool sharedOut = count > 0 && (grant.coin >= float(count) || grant.gem >= count);

  for (int i = 0; i < count; ++i) {
    CurrencyIcon& icon = MakeIcon(type, startPos);
    if (!startPos) icon.isVibrate = count > 1;
    if (sharedOut) {
      // Capped by what is left, which a wipe may have emptied between two icons.
      const Payload share{std::min(grant.coin / float(count), left->coin), std::min(grant.gem / count, left->gem)};
      // The last icon takes the whole remainder, so neither integer division nor float rounding
      // loses a part of the grant.
      icon.payload = i == count - 1 ? *left : share;
      *left = {left->coin - icon.payload.coin, left->gem - icon.payload.gem};
    }
    co_await engine::RealSeconds(spawnWait);
  }
  std::erase(_unspawned, left);
  // Pays a grant that was not split; after a split nothing is left here.
  left->Pay();
}

CurrencyIcon& CoinAndGemController::MakeIcon(CoinOrGenType type, std::optional<Vec3> startPos) {
  const bool coins = type == CoinOrGenType::Coin;
  const Ref<CurrencyIcon> source = coins ? Ref<CurrencyIcon>(coinImage) : Ref<CurrencyIcon>(gemImage);
  engine::RandomStream& random = engine::Random();
  const float x = random.Range(-0.5f, 0.5f);
  const Vec3 place = startPos.value_or(Position() + Vec3(x, random.Unit(), 0) * spread);

  CurrencyIcon& icon = engine::Instantiate(*source, place, engine::kNoRotation, Ref<Object>(GetObject()));
  icon.GetObject().SetActive(true);
  icon.localScaleVector3 = Vec3(random.Range(1.0f, kLargestPop));
  // Has to be set before the icon's first `OnFrame`, which destroys an icon without a target.
  icon.target = coins ? coinMoveToPos : gemMoveToPos;
  return icon;
}

// Takes the list away before it pays, so the loop runs over a copy that nothing else can change.
// The shared objects end up empty, so their routines have nothing left to hand out.
void CoinAndGemController::PayUnspawned() {
  for (const std::shared_ptr<Payload>& left : std::exchange(_unspawned, {})) left->Pay();
}

void GoldFlyToIcon::Describe(Schema<GoldFlyToIcon>& schema) { schema.Field("coinImage", &GoldFlyToIcon::coinImage); }

// Sets neither payload nor target: the coin adds nothing to the balance, and its target is the one
// its template holds.
void GoldFlyToIcon::MergeAndFly(const Vec3& ZombiePosition) {
  const Vec2 onScreen = LevelSwitch::instance->MapCamera()->WorldToScreen(ZombiePosition);
  CoinImageMover& icon = engine::Instantiate(*coinImage, Ref<Object>(GetObject()));
  // Taking off half the screen size measures the position from the middle, so an enemy seen at the
  // centre gives 0, 0.
  icon.GetObject().SetLocalPosition({onScreen - engine::kScreenSize / 2.0f, 0});
  icon.GetObject().SetActive(true);
  icon.localScaleVector3 = Vec3(kKillCoinScale);
}

}  // namespace game
