#pragma once

#include "tools/prelude.h"

namespace game {

/// Coins and gems that are granted but not yet in the balance.
struct Payload {
  /// Adds it to the balance, which leaves it empty.
  void Pay();

  float coin = 0;
  int gem = 0;
};

/// An icon that pops up, flies to its counter and pays what it carries. It moves by the frame, also while game time is
/// held. If it is destroyed on the way, it pays at once; a save while it flies holds what it carries as paid.
class CurrencyIcon : public Component {
 public:
  static void Describe(Schema<CurrencyIcon>& schema);

  Ref<Object> target;
  /// The scale that it pops up to.
  Vec3 localScaleVector3{1};
  bool isVibrate = false;
  Payload payload;

 protected:
  explicit CurrencyIcon(float speed) : speed(speed) {}

  /// The share of the remaining way that it flies in each frame.
  float speed;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override { payload.Pay(); }
  void Arrive();

  /// Seconds for which it only grows.
  float flyWait = 0;
  /// What flashes at the counter; it removes itself.
  Ref<Object> jumpImage;
  double timer = 0;
};

class CoinImageMover : public CurrencyIcon {
 public:
  static void Describe(Schema<CoinImageMover>& schema);
  CoinImageMover() : CurrencyIcon(0.3f) {}
};

class GemImageMover : public CurrencyIcon {
 public:
  static void Describe(Schema<GemImageMover>& schema);
  GemImageMover() : CurrencyIcon(0.1f) {}
};

/// Shows a grant as a handful of icons, which share it out between them. A grant of less than one unit an icon is paid
/// whole once the last icon is out. Until then every save holds what the icons are still to carry as paid, and a wipe
/// takes it away.
class CoinAndGemController : public Component {
 public:
  enum class CoinOrGenType { Coin, Gem };

  static inline Ref<CoinAndGemController> instans;

  static void Describe(Schema<CoinAndGemController>& schema);

  void SpawnCoinsOrGems(CoinOrGenType type, int count, float value);
  void SpawnCoinsOrGems(CoinOrGenType type, int count, Vec3 startPos, float value);
  void SpawnCoinsByCount(int count, float value) { StartRoutine(SpawnCoinsOnceCoroutine(count, value)); }
  void SpawnGemsByCount(int gemGetCount, int value) { StartRoutine(SpawnGemsCoroutine(gemGetCount, value)); }
  void SpawnCoinsByCountWithStartPos(int count, Vec3 startPos, float value);
  void SpawnGemsByCountWithStartPos(int gemGetCount, Vec3 startPos, float value);

  Routine SpawnCoinsOnceCoroutine(int count, float value);
  Routine SpawnGemsCoroutine(int count, int gemValue);
  Routine SpawnCoinsOnceWithStartPosCoroutine(int count, Vec3 startPos, float value);
  Routine SpawnGemsWithStartPosCoroutine(int count, Vec3 startPos, int gemValue);

 private:
  void OnCreate() override;
  void OnDisable() override { PayUnspawned(); }
  Routine Spawn(CoinOrGenType type, int count, Payload grant, std::optional<Vec3> startPos);
  CurrencyIcon& MakeIcon(CoinOrGenType type, std::optional<Vec3> startPos);
  void PayUnspawned();

  Ref<CoinImageMover> coinImage;
  Ref<GemImageMover> gemImage;
  Ref<Object> coinMoveToPos;
  Ref<Object> gemMoveToPos;
  float spawnWait = 0.005f;
  /// The side of the square over the controller in which icons pop up.
  float spread = 1;
  /// What each running grant has not yet handed to an icon.
  std::vector<std::shared_ptr<Payload>> _unspawned;
};

/// Flies a coin from each killed enemy to the counter, for show.
class GoldFlyToIcon : public Component {
 public:
  static inline Ref<GoldFlyToIcon> instance;

  static void Describe(Schema<GoldFlyToIcon>& schema);

  void MergeAndFly(const Vec3& ZombiePosition);

 private:
  void OnCreate() override { instance = this; }

  Ref<CoinImageMover> coinImage;
};

/// Removes its object when an animation says that it is over.
class PassingEffect : public Component {
 public:
  static void Describe(Schema<PassingEffect>& schema) { schema.Handler("EndEffect", &PassingEffect::EndEffect); }

  void EndEffect() { GetObject().Destroy(); }
};

}  // namespace game
