#pragma once

#include "engine/tweens/ease.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

/// Takes a package chest off its slot when it has stood there unopened for a minute.
class DeleteTreasureChest : public Component {
 public:
  void Delet();

 private:
  void OnFrame() override;

  float time = 0;
};

/// The chest on the ground that flying coins land in.
class GroundChest : public tools::QuillSingleton<GroundChest> {
 public:
  static void Describe(Schema<GroundChest>& schema);

  /// Opens the lid, until a second after the last coin.
  void CoinArriving();
  void CoinArrived();

 private:
  void OnFirstFrame() override { _innerPilePos = _innerPile->Position(); }
  void TurnLid(float angle, float seconds, engine::Ease ease);

  Ref<Object> _lid, _innerPile;
  float _openAngle = 120;
  engine::RoutineHandle closeCor;
  Vec3 _innerPilePos{0};
  float _lidAngle = 0;
};

}  // namespace game
