#pragma once

#include "core/progress/progress_document.h"
#include "engine/store/key_value_store.h"
#include "tools/prelude.h"

namespace game {

/// The player's progress and the rules for changing it. Changes stay in memory until a save point: a pause, quitting,
/// or a call of `Save`.
class MergeProgress : public ProgressDocument {
 public:
  static constexpr const char* kStoreKey = "PlayerProgress3";

  /// Loads on first use. Do not keep the reference: a wipe replaces the contents.
  static MergeProgress& Instance();
  /// What keeps a value stored under `kStoreKey` from being a progress that the game can play, or none.
  static std::optional<std::string> ProblemWith(const engine::StoredValue& stored);
  static void Save();
  /// Starts over from the defaults and saves them.
  static void Clear();
  /// The save point of the wave manager; it changes nothing.
  void IncreaseWave() const { Save(); }

  /// The previous and the new amount.
  static inline Event<float, float> GoldChanged;
  /// Each with the new total or level.
  static inline Event<int> GemsChanged;
  static inline Event<int> WaveChanged;
  static inline Event<int> XPGained;
  static inline Event<int> PlayerLevelUp;
  /// Coins and gems granted and still on their way to the balance, such as the share of a flying icon.
  struct Owed {
    float gold = 0;
    int gems = 0;
  };
  /// Raised by each save to add up what is owed. The save holds it as paid, so that what is won is kept from the moment
  /// it is won, while the balance in play still rises only as it arrives.
  static inline engine::Event<Owed&> Owing;
  /// Raised just before each save, for what is kept beside the document under keys of its own (gifts waiting for a
  /// pad, loot boxes not yet opened): written now, it reaches the disk in the same save as the progress it belongs to.
  static inline engine::Event<> Saving;
  /// Raised by a wipe before it saves, so that what is kept beside the document goes with it.
  static inline engine::Event<> Wiped;

  // Currencies and experience. Nothing is refused here; `Common::ChangeCoin` and `ChangeGems` check the balance.
  float Gold() const;
  /// Raises no event.
  void SetGold(float gold) { _gold = gold; }
  void ChangeGold(float delta);
  void ChangeGems(int delta);
  int XPForNextLevel() const;
  /// Pays for a merge into level `mlevel`, one player level at most. `invok` raises `PlayerLevelUp` in any case.
  void AddXP(int mlevel, bool invok);

  // The stage and the map.
  /// The stage number, at least 1.
  int getVirtual60Level();
  int waveLevel() const { return _waveLevel; }
  void SetWaveLevel(int stage);
  void waveLevelUp();
  /// False after a lost boss fight, until the player asks for another. It has its own key in the store.
  bool isIntoBossFight() const;
  void SetIsIntoBossFight(bool enters);
  /// Maps count from 1.
  int currentMapNub() const { return _currentMapNuB; }
  void SetCurrentMapNub(int map) { _currentMapNuB = map; }
  int getMapLevel() const { return _currentMapNuB; }
  int IsMapGot(int index) const { return index >= 1 ? mapInfo[index - 1] : 0; }
  void SetMapInfo(int index, int value);

  // Upgrades.
  int HighestUpgradeLevel() const;
  void SetHighestUpgradeLevel(int level);
  int builderLevel();
  /// Also lifts the turrets on the board to that level.
  void SetBuilderLevel(int level);
  int spaceLevel() const;
  void SetSpaceLevel(int level);
  /// Index 0 is the main cannon, index t + 1 the skill of type t.
  const StoredCounts& skillLevel() const { return _skillLevel; }
  void SetSkillLevel(StoredCounts levels);
  /// Materials owned, by item id.
  const StoredCounts& item() const { return _item; }
  void SetItem(StoredCounts counts);
  void AddItem(int id, int count);

  // The board.
  void SetInventorySlot(int slot, const InventorySlotData& data) { InventoryData[slot] = data; }
  InventorySlotData GetInventorySlotData(int slot) const;
  int getTurretCount() const;
  int getTurretCountByLevel(int level) const;
  void SetTurretLevel(const std::string& padName, int level) { TurretData[padName] = level; }
  int GetTurretLevel(const std::string& padName) const;
  int GetPurchaseAmount(int level) const;
  void IncreasePurchaseAmount(int level);
  /// The skill chosen for that turret level, or none.
  const Skill* getSkill(int level) const;
  void SetSkill(int level, Skill::eType type);

  // Boosts.
  /// Extends a running boost, or starts one now.
  void AddFireX2TurboDueTime(int seconds);
  void AddCoinX2TurboDueTime(int seconds);
  void ChangeFireX2TurboDueTime(DateTime newDue) { TurboDueTimeFireX2 = newDue; }
  void ChangeCoinX2TurboDueTime(DateTime newDue) { TurboDueTimeCoinX2 = newDue; }

  // Days (daily_progress.cpp).
  /// Days claimed in the sign-in cycle, which starts over the day after the seventh.
  int signdays();
  void SetSigndays(int days);
  /// Today's sign-in reward has been taken.
  bool Signed() const;
  bool canSignIn() const;
  /// The number of daily resets so far.
  int newer() const { return _newer; }
  void SetNewer(int days);
  /// The day of the last daily reset; none when its text is unreadable.
  std::optional<DateTime> dbTime();
  /// Runs the daily reset, unless it has run today.
  void SetDbTime(DateTime now);
  /// By task id: 1 once its reward is taken. At least 500 entries.
  std::vector<int>& taskdb();
  void SetTaskdb(std::vector<int> claimed);
  /// By turret level: the merges that made one. At least 50 entries.
  std::vector<int>& mechadb();
  void SetMechadb(std::vector<int> merges);

  // The tutorial.
  int GuideStat() const { return _guideStat; }
  /// Shows that step's guide object and hides the others.
  void SetGuideStat(int step);
  /// Always 0, the tutorial's "no step".
  int getBeginnerIndex() const { return 0; }
  void completeBeginerGuideOnce(int index);
  int getBeginnerCount(int index) const;

  // Not saved.
  static inline Static<bool> isAirGiftFree;
  bool isAutoMergeFree = false;
  /// The main cannon's button has been used.
  bool isZhupaoClicked = true;

 private:
  /// The stored coins after a change of `delta`, within what a balance can hold.
  float GoldAfter(float delta) const;
};

}  // namespace game
