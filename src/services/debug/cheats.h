#pragma once

#include "engine/canvas/pointer.h"
#include "tools/prelude.h"

namespace game {

/// The back door: a hidden spot that switches debug mode on when it is held for ten seconds of game time.
class BDGate : public Component, public engine::ClickHandler, public engine::HoverHandler {
 public:
  static constexpr float kHoldSeconds = 10;

 private:
  void OnPointerDown(const engine::PointerEvent&) override { SetDown(true); }
  void OnPointerUp(const engine::PointerEvent&) override { SetDown(false); }
  void OnPointerExit(const engine::PointerEvent&) override { SetDown(false); }
  void OnFrame() override;
  void SetDown(bool down);

  bool isDown = false;
  float downTime = 0;
};

/// A debug button that opens the store on its gems.
class DEBUGSCP : public Component {
 public:
  static void Describe(Schema<DEBUGSCP>& schema);
  void onClick();
};

/// Checks that the scene holds exactly one of each class that is meant to be alone, and logs an error where not.
namespace StaticInitializer {

/// The classes that the code finds by the one instance in the first scene, which it keeps as it starts. The build holds
/// the first scene to this list too.
// clang-format off
inline constexpr std::string_view kLoners[] = {
    "MeshList", "PopupManager", "EconomyManager", "BuyTurretButton", "BeginnerBossShow", "BeginnerTip", "BuffManager",
    "CameraShoot", "FunctionConsle", "LevelSwitch", "SchemeManager", "MergeEnemyManager", "RewardManager",
    "UnlockCamera", "MergeRecordPopup", "TreasureChestControl", "SetUpUIContoll", "CartoonManager", "CoinTurboManager",
    "FireTurboManager", "TutorialManager", "TurretManager", "CurrencyDisplay", "ExtraUpdata", "ShopButtonTip",
    "WrShoot", "weiqis", "ZidanGlobalPrefabs", "ExperienceManager", "LevelUpPopup", "StorePopup",
    "LoadingPanelController", "Merge3DTouchController", "MergeTurretContainerManager", "SoundPlayer"};
// clang-format on

void TestInstance();
void TestOneInstance(std::string_view className);

}  // namespace StaticInitializer
}  // namespace game
