/*
 * Keeps the player's progress in one stored object and applies the rules for changing it. The
 * first call of Instance() creates the field through StoredField, which also ties saving to pause
 * and quit and starts the watch for failing saves. Changes are made in memory and passed on by
 * events or by direct calls to the interface. Save collects what is owed, adds it to the balance
 * for the length of the write and takes it out again.
 */
#include "core/progress/merge_progress.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "battle/board/buy_button.h"
#include "core/boot/game_main.h"
#include "core/boot/loading_panel.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/store/key_value_store.h"
#include "services/analytics/kavojs_ga.h"
#include "tools/behaviour/quill_helper.h"
#include "tools/storage/player_pref_field.h"
#include "ui/hud/side_bar.h"
#include "ui/hud/unlock_tip.h"

namespace game {
namespace {

using tools::SaturatingAdd;

constexpr float kMostGold = std::numeric_limits<float>::max();
/// Far beyond play, and low enough for every formula on the stage to stay inside an int.
constexpr int kLastStage = 1'000'000;
constexpr const char* kBossFightKey = "isIntoBossFight";

Static<std::optional<tools::ClassPlayerPrefField<MergeProgress>>> SaveData;
/// Owns the watch on saving, until the player has been told.
Static<std::optional<engine::Tracked>> savingWatch;
constexpr const char* kSavingFailsTip = "Progress cannot be saved";

/// Saving is tried again at every save point, but the player hears of a failure once a run, whoever saved: at once in
/// play, and for a save that fails earlier, once the loading panel and the comic have gone, if saving still fails by
/// then. A toast under them would pass unseen.
void WatchSaving() {
  engine::Engine::FrameStarted.Subscribe(&savingWatch->emplace(), [] {
    // While saving works this leaves early and the watch stays on, so a failure late in the run is
    // still reported.
    if (!engine::Prefs().SaveFails() || LoadingPanelController::Covers()) return;
    savingWatch->reset();
    Common::MessageTip(kSavingFailsTip, false, false);
  });
}

// The log-out time is stamped here rather than by a component, which might be told only after the save.
void SaveOnLeaving() {
  MergeProgress::Instance().LogOutTime = Time::LocalNow();
  MergeProgress::Save();
}

tools::ClassPlayerPrefField<MergeProgress>& StoredField() {
  // The subscriptions belong to the branch that creates the field, so they are made once; repeated
  // on later calls, they would pile up and save several times for one pause.
  if (!*SaveData) {
    SaveData->emplace(MergeProgress::kStoreKey, MergeProgress());
    auto* host = &tools::QKQuillHelper::HelperObject();
    host->ApplicationPause.Subscribe(host, [](bool paused) {
      if (paused) SaveOnLeaving();
    });
    host->ApplicationQuit.Subscribe(host, SaveOnLeaving);
    WatchSaving();
  }
  return **SaveData;
}

template <class Key>
int CountIn(const std::map<Key, int>& counts, const Key& key) {
  // Looks up with find, since [] would add an entry to the saved map for each unknown key asked
  // about.
  const auto found = counts.find(key);
  return found == counts.end() ? 0 : found->second;
}

void RefreshBuilder() {
  if (const auto main = GameMain::instance()) main->refreshBuilder();
}

// With 100 seconds left, 60 more give 160; for a boost that ended an hour ago they give 60 from
// now.
DateTime Extended(DateTime due, int seconds) { return std::max(due, Time::LocalNow()).AddSeconds(seconds); }

}  // namespace

MergeProgress& MergeProgress::Instance() { return StoredField().Value(); }

std::optional<std::string> MergeProgress::ProblemWith(const engine::StoredValue& stored) {
  return tools::ClassPlayerPrefField<MergeProgress>::ProblemWith(stored);
}

void MergeProgress::Save() {
  // Both events come before the balance is read below, so a change made by a listener is part of
  // the save and is not undone by `takeBack`.
  Saving.RaiseGuarded();
  Owed owed;
  Owing.RaiseGuarded(owed);
  // Written as paid, and then taken back out of the balance in play, which rises as the icons land.
  MergeProgress& live = Instance();
  const float gold = live._gold;
  const int gems = live.Gems;
  const auto takeBack = [&] {
    live._gold = gold;
    live.Gems = gems;
  };
  // With 100 in play and 20 owed, 120 is written and 100 put back. With no gold owed, the stored
  // amount is written as it stands, without the limits of GoldAfter.
  if (owed.gold != 0) live._gold = live.GoldAfter(owed.gold);
  live.Gems = SaturatingAdd(gems, owed.gems);
  try {
    StoredField().SaveChanges();
  } catch (...) {
    // Without this, a failed write would leave the owed amount in play, to be paid again when the
    // icons land. The error still reaches the caller.
    takeBack();
    throw;
  }
  takeBack();
}

void MergeProgress::Clear() {
  Common::rewardChance = 0;
  Wiped.RaiseGuarded();
  StoredField().SetValue(MergeProgress());
}

float MergeProgress::Gold() const {
  if (Common::CM_DEBUG) return kMostGold;
  // A negative amount and NaN both fail the comparison and read as 0.
  return _gold > 0 ? std::min(_gold, kMostGold) : 0;
}

float MergeProgress::GoldAfter(float delta) const {
  const float now = Gold();
  // NaN is turned away first because clamp would let it through into the balance. Spending 40 of
  // 25 ends at 0.
  return Common::CM_DEBUG || std::isnan(delta) ? now : std::clamp(now + delta, 0.0f, kMostGold);
}

void MergeProgress::ChangeGold(float delta) {
  const float previous = Gold();
  _gold = GoldAfter(delta);
  GoldChanged.Raise(previous, Gold());
}

void MergeProgress::ChangeGems(int delta) {
  Gems = SaturatingAdd(Gems, delta);
  GemsChanged.Raise(Gems);
}

int MergeProgress::XPForNextLevel() const { return CSVData::leveldata().getInt(Level, "level_up_exp"); }

void MergeProgress::AddXP(int mlevel, bool invok) {
  // A merge into level 5 reads row 4; levels below 2 are paid like level 2, from row 1.
  XP = SaturatingAdd(XP, CSVData::mechadata().getInt(std::max(2, mlevel) - 1, "merge_exp"));
  // What is left over carries on: 120 XP with 100 needed leaves 20. Even if that is enough for
  // another level, it waits for the next call.
  if (const int need = XPForNextLevel(); XP >= need) {
    XP -= need;
    Level = SaturatingAdd(Level, 1);
    PlayerLevelUp.Raise(Level);
  }
  XPGained.Raise(XP);
  // When this call also raised the level, listeners hear the event a second time with the same
  // number.
  if (invok) PlayerLevelUp.Raise(Level);
}

int MergeProgress::getVirtual60Level() {
  // The repair goes through the setter, so a mere read can refresh the side bar and the unlocks.
  // The upper limit shapes just the result; waveLevel() still gives the stored number.
  if (_waveLevel < 1) SetWaveLevel(1);
  return std::min(_waveLevel, kLastStage);
}

void MergeProgress::SetWaveLevel(int stage) {
  // Stored before the calls below, so that whatever they read of the stage is the new one.
  _waveLevel = stage;
  if (SildeBarManager::Instance) SildeBarManager::Instance->UpdateData();
  Common::UnlockEnemyByLevel();
  if (UnlockTip::instance) UnlockTip::instance->ChangeByLevel();
}

void MergeProgress::waveLevelUp() {
  // The lower bound matters for a bad stored number: -5 would go to -4 and is made 1 instead.
  SetWaveLevel(std::max(1, SaturatingAdd(_waveLevel, 1)));
  curWave = 1;
  KavojsGA::SetLevel(_waveLevel);
}

// A missing key reads as 1, so the answer is true until a 0 has been stored.
bool MergeProgress::isIntoBossFight() const { return engine::Prefs().GetInt(kBossFightKey, 1) > 0; }

void MergeProgress::SetIsIntoBossFight(bool enters) { engine::Prefs().SetInt(kBossFightKey, enters ? 1 : 0); }

void MergeProgress::SetMapInfo(int index, int value) {
  if (index >= 1) mapInfo.Set(index - 1, value);
}

int MergeProgress::HighestUpgradeLevel() const { return std::clamp(_highestUpgradeLevel, 1, Common::kMaxTurretLevel); }

void MergeProgress::SetHighestUpgradeLevel(int level) {
  _highestUpgradeLevel = std::min(level, Common::kMaxTurretLevel);
}

// Writes the limited level back, unlike spaceLevel(), which limits just its result.
int MergeProgress::builderLevel() { return _builderLevel = std::clamp(_builderLevel, 1, Common::CM_MaxBuilderLevel); }

void MergeProgress::SetBuilderLevel(int level) {
  _builderLevel = std::min(level, Common::CM_MaxBuilderLevel);
  RefreshBuilder();
  if (BuyTurretButton::instance) BuyTurretButton::instance->RefreshPrice();
  // Asks the getter rather than passing `level`, which may be below 1 or above the maximum.
  Common::TurnUnderLevelInto(builderLevel());
}

int MergeProgress::spaceLevel() const { return std::clamp(_spaceLevel, 1, Common::CM_MaxSpaceLevel); }

void MergeProgress::SetSpaceLevel(int level) {
  _spaceLevel = level;
  RefreshBuilder();
}

void MergeProgress::SetSkillLevel(StoredCounts levels) {
  _skillLevel = std::move(levels);
  RefreshBuilder();
}

void MergeProgress::SetItem(StoredCounts counts) {
  _item = std::move(counts);
  RefreshBuilder();
}

void MergeProgress::AddItem(int id, int count) {
  _item.Add(id, count);
  RefreshBuilder();
}

InventorySlotData MergeProgress::GetInventorySlotData(int slot) const {
  const auto found = InventoryData.find(slot);
  if (found == InventoryData.end() || found->second.Level < 0) return {};
  // Works on a copy, so the lower level is not written back to the board.
  InventorySlotData data = found->second;
  data.Level = std::min(data.Level, Common::kMaxTurretLevel);
  return data;
}

// Empty pads have entries too: 10 entries with 4 at level 0 make 6 turrets.
int MergeProgress::getTurretCount() const { return static_cast<int>(InventoryData.size()) - getTurretCountByLevel(0); }

int MergeProgress::getTurretCountByLevel(int level) const {
  // Compares stored levels, without the cap that GetInventorySlotData applies.
  return static_cast<int>(std::ranges::count(InventoryData, level, [](const auto& slot) { return slot.second.Level; }));
}

int MergeProgress::GetTurretLevel(const std::string& padName) const { return CountIn(TurretData, padName); }

int MergeProgress::GetPurchaseAmount(int level) const { return CountIn(PurchaseAmount, level); }

void MergeProgress::IncreasePurchaseAmount(int level) {
  PurchaseAmount[level] = SaturatingAdd(GetPurchaseAmount(level), 1);
}

const Skill* MergeProgress::getSkill(int level) const {
  using enum Skill::eType;
  // Static, so that the returned pointer outlives the call. The stored number is the index here,
  // so the order must match the values of `eType` that SetSkill stores.
  static constexpr std::array<Skill, Skill::kTypeCount> skillGroup = {
      {{ePoison}, {eFire}, {eThunder}, {eRewardCoin}, {eIce}}};
  const int continent = std::clamp(continentIndex, 0, kContinents - 1);
  // A loaded list can be shorter than the number of continents; a missing one means no skill
  // chosen.
  if (continent >= std::ssize(level_Skill_Maps)) return nullptr;
  const auto chosen = level_Skill_Maps[continent].find(level);
  if (chosen == level_Skill_Maps[continent].end() || chosen->second < 0 || chosen->second >= Skill::kTypeCount)
    return nullptr;
  return &skillGroup[chosen->second];
}

void MergeProgress::SetSkill(int level, Skill::eType type) {
  // Growing the list keeps the choices already made and adds empty maps, so that the index below
  // exists.
  if (std::ssize(level_Skill_Maps) < kContinents) level_Skill_Maps.resize(kContinents);
  level_Skill_Maps[std::clamp(continentIndex, 0, kContinents - 1)][level] = static_cast<int>(type);
}

void MergeProgress::AddFireX2TurboDueTime(int seconds) { TurboDueTimeFireX2 = Extended(TurboDueTimeFireX2, seconds); }

void MergeProgress::AddCoinX2TurboDueTime(int seconds) { TurboDueTimeCoinX2 = Extended(TurboDueTimeCoinX2, seconds); }

void MergeProgress::SetGuideStat(int step) {
  _guideStat = step;
  // All guides are gone through, so a step without an entry hides every one of them.
  for (const auto& [guideStep, guide] : *Common::GuideDict) {
    if (guide) guide->SetActive(guideStep == step);
  }
}

void MergeProgress::completeBeginerGuideOnce(int index) {
  // The getter turns a negative count into 0, so a stored -3 becomes 1 rather than -2.
  beginnerGuideDic[index] = SaturatingAdd(getBeginnerCount(index), 1);
}

int MergeProgress::getBeginnerCount(int index) const { return std::max(0, CountIn(beginnerGuideDic, index)); }

}  // namespace game
