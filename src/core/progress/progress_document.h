#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/skill.h"
#include "core/progress/stored_counts.h"
#include "tools/prelude.h"

namespace game {

/// What stands on one pad of the board. Level 0 is an empty pad.
struct InventorySlotData {
  static void Describe(Schema<InventorySlotData>& schema);
  /// A turret of that level, still in its chest.
  static InventorySlotData Chest(int level) { return {level, level > 0, std::nullopt, true}; }

  bool operator==(const InventorySlotData&) const = default;

  int Level = 0;
  bool IsAvailable = false;
  std::optional<std::string> TurretId{};
  bool IsInChest = false;
};

/// Everything that is saved about the player. Its keys, their order and their defaults are a file format, which is
/// why some members are kept that the game has no use for. Times are on the local clock.
///
/// The protected members have rules, and are reached through `MergeProgress`.
class ProgressDocument {
 public:
  static constexpr int kMapCount = 6;
  static constexpr int kDailySpins = 3;
  static constexpr int kDailyExtraBoxes = 5;

  static void Describe(Schema<ProgressDocument>& schema);

  // The board.
  /// Turrets bought, by level.
  std::map<int, int> PurchaseAmount;
  /// Turret level by the name of its pad.
  std::map<std::string, int> TurretData;
  /// By slot index.
  std::map<int, InventorySlotData> InventoryData;
  /// Per continent: turret level to the chosen skill.
  std::vector<std::map<int, int>> level_Skill_Maps = std::vector<std::map<int, int>>(kContinents);
  int continentIndex = 0;

  // Currencies, experience and the stage.
  int Gems = 0;
  int XP = 0;
  /// The player's level.
  int Level = 1;
  /// The wave being fought, 0 to 5, and the furthest one of this stage.
  int waveNow = 0;
  int curWave = 1;

  // Boosts and timed offers.
  DateTime TurboDueTimeFireX2;
  DateTime TurboDueTimeCoinX2;
  /// Seconds of auto-merge left.
  float AutoMergeTime = 0;
  /// By feature id: -1 while its first use is still free.
  StoredCounts FuncInfos{50, -1};
  DateTime FirstLoginTime;
  /// When the player last left; offline earnings count from here.
  DateTime LogOutTime = Time::LocalNow();
  DateTime signInTime;
  DateTime MergeUpgradeTime;
  DateTime RecycleUpgradeTime;
  DateTime GoldGiftRestTime;
  /// When the shop last gave gems, and a silver chest, for a video.
  DateTime LastRV4GemTime;
  DateTime LastRV4SilverTime;
  /// When the main cannon last fired.
  DateTime zhupaoShejiShiJianLast;
  DateTime LastFailTime;

  // Counters that the daily reset puts back.
  int failCount = 0;
  int reviveCount = 0;
  int spintimes = kDailySpins;
  int addtimes = kDailyExtraBoxes;
  /// Rewarded videos watched, and bosses beaten.
  int rvcount = 0;
  int passcount = 0;
  int tdMergeTimes = 0;
  int tdADS = 0;
  int tdWinTimes = 0;

  // Ads and purchases.
  DateTime LastADTime = Time::LocalNow();
  /// Seconds of play counted towards the next full-screen ad.
  float gameTime = 0;
  /// 1 once the player has paid for anything.
  int userLevel = 0;
  /// How many purchases were made: in all, of packs, of gems.
  int ispaid = 0;
  int isbuygift = 0;
  int isbuydiamond = 0;
  int isnoads = 0;
  int gotnewerpack = 0;
  std::vector<float> offlineParam = {1};

  // Settings and first-time flags.
  bool soundEffect = true;
  bool bg_Music = true;
  /// The player has been asked for a rating.
  bool isGrade = false;
  int isnew = 1;
  int hasWatchedCartoon = 0;
  bool DidShootTutorial = false;
  /// While set, an area skill reaches every enemy.
  bool isGuideSkill = false;
  /// Tutorial step to the times it was completed.
  std::map<int, int> beginnerGuideDic;

  // For the balancing tools.
  std::map<int, std::vector<int>> level_turrestBaseList_Map;
  std::map<int, int> level_virtualCount_Map;
  std::optional<std::map<int, double>> LevelDamgeScaleDic;

 protected:
  static constexpr int kContinents = 7;
  static constexpr int kUpgradeSlots = 20;
  static constexpr const char* kFirstResetDay = "09/03/1984 00:00:00 AM";

  float _gold = 25;
  int _waveLevel = 1;
  int _highestUpgradeLevel = 1;
  int _signdays = 0;
  int _currentMapNuB = 1;
  StoredCounts mapInfo{{1, 0, 0, 0, 0, 0}};
  int _newer = 0;
  int _guideStat = 0;
  int _builderLevel = 1;
  int _spaceLevel = 1;
  StoredCounts _skillLevel{kUpgradeSlots, 1};
  StoredCounts _item{kUpgradeSlots, 0};
  std::vector<int> _taskdb;
  std::vector<int> _mechadb;
  std::optional<std::string> _dbTime = kFirstResetDay;

 private:
  // Only carried from load to save.
  bool DidTutorial = false;
  std::vector<int> level60_virtualCount;
  DateTime newPackStart = Time::LocalNow();
  DateTime silverStart = Time::LocalNow();
  std::optional<std::map<int, Skill>> dic;
  DateTime umvShowUpTime;
  bool isSignIn = false;
  int hasWatchedJingongLife = 0;
  int skillNums = 2;
  bool firstWuRenJi = true;
  bool firstFail = false;
  int stageNub = 0;
  float uavLeftTime = 300;
  bool logon = false;
};

}  // namespace game
