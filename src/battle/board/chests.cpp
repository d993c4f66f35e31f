/*
 * Clears a treasure chest's slot after a minute on the board, and animates a ground chest whose
 * lid opens and whose pile dips as coins come in.
 */
#include "battle/board/chests.h"

#include "battle/board/board_slot.h"
#include "core/economy/treasure_chest_control.h"
#include "engine/tweens/tween.h"

namespace game {

using engine::Ease;

void DeleteTreasureChest::OnFrame() {
  constexpr float kSecondsOnBoard = 60;
  time += Time::Delta();
  if (time < kSecondsOnBoard) return;
  Delet();
  time = 0;
  TreasureChestControl::have = false;
}

void DeleteTreasureChest::Delet() {
  GetComponent<MergeTurretButtonUi>()->Set(0, true, std::nullopt, false);
  DestroyComponent();
}

void GroundChest::Describe(Schema<GroundChest>& schema) {
  schema.Field("_lid", &GroundChest::_lid).Field("_innerPile", &GroundChest::_innerPile);
  schema.Field("_openAngle", &GroundChest::_openAngle);
}

void GroundChest::CoinArriving() {
  // Cancels the closing still pending from an earlier coin: with coins at 0 and 0.6 seconds, the
  // lid starts to close at 1.6, not at 1.
  closeCor.Stop();
  TurnLid(_openAngle, 0.31f, Ease::easeOutBack);
  closeCor = CallAfter(1, [this] { TurnLid(0, 1, Ease::easeOutBounce); });
}

void GroundChest::TurnLid(float angle, float seconds, Ease ease) {
  engine::StopTweens(*_lid);
  engine::TweenValue(*_lid, _lidAngle, angle, seconds, [this](float now) {
    // Tracks the angle actually reached, so a turn that interrupts another starts from where the
    // lid is and does not jump.
    _lidAngle = now;
    _lid->SetLocalEuler({now, 0, 0});
  }).With(ease);
}

void GroundChest::CoinArrived() {
  constexpr float kDip = 0.15f;
  engine::StopTweens(*_innerPile);
  // Measured from the resting place, not from where the pile is now, so coins in quick succession
  // do not push it ever deeper.
  _innerPile->SetPosition(_innerPilePos - engine::kUp * kDip);
  engine::TweenPosition(*_innerPile, _innerPilePos, 0.5f).With(Ease::easeOutElastic);
}

}  // namespace game
