#pragma once

#include <deque>

#include "tools/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Drops gifted turrets and chests on the board as pads come free, so that a grant never fails for lack of room.
class TreasureChestControl : public Component {
 public:
  static constexpr float kDropInterval = 0.5f;
  static constexpr float TREASURE_TIME_WAIT = 120;
  /// The store keeps the gifts that wait for a pad, written at each save of the progress and only then: a gift that
  /// has landed is in the board of the saved progress and out of this list in the same save, so it never lands twice.
  static constexpr std::string_view kWaitingGiftsKey = "WaitingGifts";

  static inline Ref<TreasureChestControl> instance;
  /// A robot package stands on the board.
  static inline Static<bool> have;
  /// Makes the next chest a premium one.
  static inline Static<bool> forceGaoji;

  static void Describe(Schema<TreasureChestControl>& schema);

  /// Queues five chests of the builder's level, if they are free or a video is ready.
  void X5FreeChest(bool free);

  // The robot package: a better turret in a chest that a video opens. The game with the builder never offers one.
  /// Places one if it is due, which is when `times` has reached `TREASURE_TIME_WAIT`.
  void FreshTreasureChest();
  /// The package under the pointer, or none.
  static Ref<Object> HitBox();
  /// Opens the offer for that package, or else for the last one touched.
  void GetTreasureChest();
  void OpenRVUI(Ref<Object> baseTurret);
  /// Unpacks the one on offer, or clears it off its pad.
  void Get();
  void Discard();

  /// The levels of the open turrets, and of the closed chests, that wait for a pad. Both are saved with the progress
  /// and wait again after a restart.
  std::deque<int> mechaGift;
  std::deque<int> hightChestCount;
  float times = 0;
  /// The level of the package.
  int thesLevel = 0;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  /// Takes back what was waiting when the game last saved.
  void ReadKept();
  void Keep() const;
  void Forget();
  void OnFrame() override;
  Routine AddMechaLoop() { return DropLoop(mechaGift, false); }
  Routine getChestLoop() { return DropLoop(hightChestCount, true); }
  /// `queue` is one of this component's own, so it outlives the routine.
  Routine DropLoop(std::deque<int>& queue, bool inChest);
  void DropNext(std::deque<int>& queue, bool inChest);
  void ForgetPackage(const Object& pad);

  /// Played on the pad that receives a gift.
  Ref<engine::ParticleSystem> chestParticle;
  Ref<Object> box;
  Ref<Object> _offeredPad;
};

}  // namespace game
