#pragma once

/// Whether the player has come far enough for each offer. The stages come from `CloudData`.
namespace game::PopupManager {

bool checkShop();
/// The recycle upgrade.
bool checkHuiShouLevelUp();
bool checkMergeLevelUp();
bool checkOffline();
bool checkSignIn();
/// The premium chest.
bool checkGaojiBaoXiangOpenTime();
bool checkSkillReset();
/// The drone.
bool checkWurenJi();
bool checkCoinX2Reset();
bool checkFireX2Reset();

}  // namespace game::PopupManager
