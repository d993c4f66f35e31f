#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/skill.h"
#include "core/data/split_cell.h"
#include "tools/prelude.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {
class CSV;
}

/// The game's fixed numbers, its formulas, and the one door through which rewards and prices reach the player.
namespace game::Common {

// Constants. Times are in seconds.

inline constexpr int CM_MaxBuilderLevel = 33;
inline constexpr int CM_MaxSpaceLevel = 7;
inline constexpr int kMaxTurretLevel = 45;
inline constexpr float CM_GiftShowTime = 25;
inline constexpr int CM_MinimumTimeForChest = 15;
inline constexpr int CM_MaximumTimeForChest = 16;
/// The main cannon's charge and firing times.
inline constexpr int SUPPORTGUN_CD = 1800;
inline constexpr int SUPPORTGUN_FIRETIME = 6;
/// A full-screen ad is due after this many counted seconds of play, or this many stage starts.
inline constexpr int CM_ADByTimes = 30;
inline constexpr int CM_ADByChance = 5;
inline constexpr float kToastSeconds = 2.6f;
/// Offline earnings are offered after a longer absence than this.
inline constexpr int kShortestAbsence = 120;

// State of the current run; none of it is saved.

/// The builder decides which turret is on sale. The game never switches it off; that brings up the classic offers.
inline Static<bool> CM_UseBuilder{true};
/// While on, coins never run out.
inline Static<bool> CM_DEBUG;
/// The planned number of enemies in waves 0 to 5.
inline Static<std::array<int, 6>> CM_zombies{{5, 5, 5, 5, 5, 5}};
inline Static<int> CM_ADChance;
/// When the current stage began.
inline Static<DateTime> CM_startTime;
/// The object that shows each tutorial step.
inline Static<std::map<int, Ref<Object>>> GuideDict;
/// Rows of the content guide, newest last.
inline Static<std::vector<int>> CM_UnlockedNormalIndex;
inline Static<std::vector<int>> CM_UnlockedBossIndex;
/// The numbers of the open maps, and the stage that opens each of all the maps.
inline Static<std::vector<int>> CM_unlockedMapIndex;
inline Static<std::vector<int>> CM_unlockMapLevel;
/// Good news waiting to be shown as toasts.
inline Static<std::vector<std::string>> getTips;
/// The placements of the last rewarded video and the last full-screen ad.
inline Static<std::string> RVADDataName;
inline Static<std::string> ISADDataName;
/// Coin gifts taken.
inline Static<int> rewardChance;

// Formulas (formulas.cpp).

/// The stage number.
int CM_LevelNow();
/// The seconds left of each boost; negative once it has run out.
double CM_FireX2HoldTime();
double CM_CoinX2HoldTime();
/// The fire boost counts started minutes, the coin boost started spells of 300 seconds.
int CM_FireX2Unit();
int CM_CoinX2Unit();
/// How many started units of that length are left.
int UnitsIn(double remaining, int unitSeconds);

float GetEnemyLife(int level, bool isElite, bool isBoss);
float GET_OFFLINE_EARNING_COIN(int minutes);
/// An offline gain by the steps of offlinereward.csv.
float CalculateGainForTime(int seconds);
/// The factor on the damage of a turret of that level.
float CAL_LEVEL_GAIN(int level);
float GET_SKILL_DAMEGE(Skill::eType type);
float GET_CAMERASHOOT_DAMAGE();

/// What a turret costs. That depends on the stage alone, so the next two ignore their arguments.
float TurretBuyPrice();
inline float getPriceByLevel(int /*level*/) { return TurretBuyPrice(); }
inline float getShopPirce(int /*mecId*/, int /*amount*/) { return TurretBuyPrice(); }
/// Reads a coin amount from a table: -n is the price of n turrets, anything else the amount itself.
float getDynamicPrice(int level);
int GetBuilderLevel();
/// The turret level on sale.
inline int GetRandomMechaBuyButton() { return GetBuilderLevel(); }

/// Where a point of the battlefield lies in the world of `uiCamera`, and on the screen.
Vec3 worldPosToUICameraPos(const Vec3& pos, const engine::Camera& uiCamera);
Vec3 worldPosToUICameraPos2(const Vec3& pos, const engine::Camera& uiCamera);

// Grants and spends (core/economy/grants.cpp). "Mecha" is a turret.

/// The reward codes of the tables.
enum RewardCode { kCoins, kGems, kTurrets, kLootBoxes, kBoostTime };
enum BoostCode { kFireBoost, kCoinBoost, kAutoMerge };
/// As an icon count: let the amount decide.
inline constexpr int kAutomaticIconCount = -1;

/// Grants a `RewardCode`. `value1` is the number of turrets or the seconds of a boost.
void AddCurrency(int type, float value, bool iseffect, float value1 = 0, float value2 = 0);
/// Spends a negative value or grants a positive one, which with `iseffect` flies to its counter as `count` icons.
/// Gives "FINE", or the reason why nothing was spent.
std::string_view ChangeCoin(float value, bool iseffect, int count = kAutomaticIconCount);
std::string_view ChangeGems(int value, bool iseffect, int count = kAutomaticIconCount);
/// Reads a turret level from a table: a negative one counts down from the highest, one below -99 from the builder.
int GiftLevel(int code);
/// Queues turrets of such a level for the board.
void AddMechaByLevel(int level, int count);
void AddNormalChest(int count);
/// Extends a `BoostCode`.
void AddBuffTime(int type, int seconds);
void MessageTip(const std::string& msgText, bool goodtip, bool playSound, float duration = kToastSeconds);
/// Places a turret of level `type` as soon as a pad is free.
Routine GiveMechaByType(int type);
float CaculateCoinGiving();
void GivingProperGoldReward();
/// Without the builder, offers the coin gift unless it was offered a moment ago.
void GetGoldRewardFiveTimes();

enum class GiftTypeWhenGoldNotEnough { eRechoose, eGiveCoin, eGiveMecha, eGiveFireRateX2, eGiveAutoMerge };
GiftTypeWhenGoldNotEnough ChooseRandoomGiftType();

// The builder (core/economy/builder.cpp).

/// Spends the material with that item id on its upgrade, and tells the player how it went.
void UpgradeBuilder(int type);
/// Raises every turret on the board to at least that level.
void TurnUnderLevelInto(int turning);
bool HasMechaOnBattle(int level);

// Full-screen ads (core/economy/ad_pacing.cpp).

enum AdPlacement {
  kSkillFormClosed = 1,
  kStageEnded,
  kShopClosed,
  kWheelClosed,
  kTasksClosed,
  kBuilderClosed,
  kWaveEnded
};

/// Shows an ad at an `AdPlacement` when the last one is long enough ago.
void InterstitialAdChance(int type);
/// Counts a stage start, and shows an ad to a player who never paid when one is due.
void ShowInstertitial();
/// Counts the stage's play time towards that ad.
void CalculateTime();
/// Reports a full-screen ad: 0 shown, 1 clicked. Without a name the last placement stands.
void PushISData(int type, const std::optional<std::string>& name);
enum VideoStep { kVideoShown, kVideoEnded, kVideoClicked };
/// Reports a `VideoStep` of a rewarded video.
void PushRVData(int type, const std::optional<std::string>& name);

// Unlocks (core/economy/unlocks.cpp).

/// Rows of FunctionsData.csv.
enum Feature {
  kSignIn = 1,
  kFireX2 = 3,
  kCoinX2 = 4,
  kAutoMergeEntry = 6,
  kCoinGift = 7,
  kAirGift = 10,
  kTasks = 12,
  kSpinWheel = 13
};
/// The "type" of a row of the content guide.
enum GuideEntry { kGuideEnemy, kGuideBoss, kGuideMap };

bool checkFunctionOpen(int funcid);
/// ContentGuide.csv: the stage at which each enemy, boss and map appears.
const CSV& contentGuide();
void UnlockEnemyByLevel();
void UnlockMapByLevel();

}  // namespace game::Common
