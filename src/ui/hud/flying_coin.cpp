/*
 * Flies a coin to its target in an arc and tells the ground chest twice, shortly before the
 * landing and at it. The tween and the Land routine run side by side and share only _flyTime,
 * which must be set before either starts.
 */
#include "ui/hud/flying_coin.h"

#include "battle/board/chests.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

/// The share of the flight after which the chest opens its lid.
constexpr float kLidOpens = 0.85f;

}  // namespace

void FlyingCoin::Describe(Schema<FlyingCoin>& schema) {
  schema.Field("_flySpeed", &FlyingCoin::_flySpeed).Field("_flyHeight", &FlyingCoin::_flyHeight);
}

void FlyingCoin::Fly(const Vec3& from, const Vec3& to) {
  using engine::Ease;
  GetObject().SetPosition(from);
  // _flySpeed is seconds per unit of distance, so a larger value is slower: 0.5 over 4 units takes
  // 2 seconds.
  _flyTime = _flySpeed * glm::distance(from, to);
  engine::StopTweens(GetObject());
  engine::Tween::Start(GetObject(), _flyTime, [this, from, to](float t) {
    Vec3 place = engine::Lerp(from, to, Eased(Ease::easeInCirc, t));
    // PingPong rises from 0 to 1 at half time and falls back, so the height is pulled fully to
    // _flyHeight midway and released towards the end.
    place.y = engine::Lerp(place.y, _flyHeight, Eased(Ease::easeOutCirc, engine::PingPong(2 * t, 1)));
    GetObject().SetPosition(place);
  });
  StartRoutine(Land());
}

Routine FlyingCoin::Land() {
  co_await engine::Seconds(kLidOpens * _flyTime);
  if (GroundChest::instance()) GroundChest::instance()->CoinArriving();
  co_await engine::Seconds((1 - kLidOpens) * _flyTime);
  // Looked up again, since the chest may have gone during the wait.
  if (GroundChest::instance()) GroundChest::instance()->CoinArrived();
  Recycle();
}

}  // namespace game
