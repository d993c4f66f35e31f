#pragma once

#include <map>

#include "engine/base/value.h"

namespace game {

/// The tuning values that the remote configuration may override by name. Read them as `CloudData::Current().adTimes`.
struct CloudData {
  static CloudData& Current();

  /// Puts the boss life rates back to their defaults.
  void Load();
  /// Takes every value that `data` names. One that does not convert is left as it was.
  void CloudDataParser(const engine::Value& data);
  float GetLevelBossLifeRate(int level) const;
  /// Takes the entries of a {"level": rate} map; anything else is skipped.
  void SetLevelBossLifeRate(const engine::Value& values);

  // Enemies.
  float BossLifeRate = 1;
  /// A list of {"level": rate} maps, as the service sent it.
  engine::Value LevelBossLifeRate;
  int bosshprate = 6;
  bool keepBossHP = false;
  /// Seconds before a wave starts to spawn.
  float spwantime = 0.3f;
  bool dynamicHP = false;
  int dynamicHPValue = 3;
  int dynamicHPStartLevel = 3;
  float fixhp = 1;

  // Coins.
  float decayRate = 0.02f;
  bool dynamicCoin = false;
  int dynamicCoinValue = 3;
  int dynamicCoinStartLevel = 3;
  float fixcoin = 1;

  // Offers and gifts. Times are in seconds.
  float UpgradeChanceAccurate = 1;
  float MergeUpgradeAccurate = 1;
  int MergeUpgradeTimeDuration = 90;
  int RecycleUpgradeTimeDuration = 300;
  int goldGiftRestTime = 60;
  int cloud_goldGiftMechaNum = 10;
  bool useAirGift = true;
  int AirGiftForceLevel = 6;
  int AirGiftForceTime = 60;

  // The stages at which features open.
  int signInOpenTime = 0;
  int offlineOpenTime = 0;
  int AutoMergeOpenTime = 1;
  /// The premium chest.
  int GaojiBaoXiangOpenTime = 4;
  /// The main cannon.
  int zhupaoOpenTime = 1;
  int SkillResetOpenTime = 5;
  int CoinX2_OpenTime = 1;
  int FireX2_OpenTime = 1;
  /// The recycle upgrade.
  int HuiShouLevelUpOpenTime = 4;
  int MergeLevelUpOpenTime = 3;
  int shopOpenTime = 0;
  /// The drone.
  int wurenjiOpenTime = 3;

  // Full-screen ads.
  int useInterstitialAd = 1;
  /// The least number of seconds between two.
  int adTimes = 300;
  int isWaveShowAD = 1;
  /// When 1, a rewarded video restarts that wait too.
  int isRVCalADTime = 1;
  /// More rewarded videos than this in a day end them for that day.
  int rv4NoADCount = 10;

  // Suggestions after a defeat.
  int failSuggestLevel = 3;
  int failSuggestCount = 2;
  /// In minutes.
  int failSuggestTime = 10;

 private:
  std::map<int, float> _levelBossLifeRate;
};

/// Reads a remote value leniently: numbers, numeric text and flags convert to one another. False leaves `out` alone.
bool ConvertRemoteValue(const engine::Value& value, float& out);
bool ConvertRemoteValue(const engine::Value& value, int& out);
bool ConvertRemoteValue(const engine::Value& value, bool& out);

}  // namespace game
